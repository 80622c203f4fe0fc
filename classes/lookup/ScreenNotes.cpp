#include "classes/lookup/ScreenNotes.h"

#include "classes/lookup/SubViewSlide.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "classes/shell/UiArt.h"
#include "classes/ui/ComponantButtonArray.h"
#include "platform/SystemServices.h"
#include "platform/TextField.h"
#include "platform/Tween.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
// Raised by a tab whose notes view wrote the notes, so that the other view's tab
// shows them; the value is the tab that wrote.
const QString notesSavedEvent = QStringLiteral("notesSaved");
} // namespace

ScreenNotes::ScreenNotes(int menu, bool second)
    : Screen(menu), secondScreen(second), referenceView(std::make_unique<ToolsReferenceView>(*this)),
      notesView(std::make_unique<ToolsNotesView>(*this)), generatorsView(std::make_unique<ToolsGeneratorsView>(*this))
{
    // The window closed or the quit notice's OK: what was typed goes into the record first.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &ScreenNotes::keepShownNote);
    // The tab is hidden once it has been left for another.
    connect(this, &QGraphicsObject::visibleChanged, this, [this] {
        if (!isVisible())
            keepShownNote();
    });
    notesSavedListener =
        EventBroadcaster::getInstance().listen<CustomEvent>(notesSavedEvent, [this](const CustomEvent &event) {
            if (event.value().value<QObject *>() != this)
                notesView->refreshNotes();
        });
    notesView->onNotesSaved = [this] {
        EventBroadcaster::raise(notesSavedEvent, QVariant::fromValue<QObject *>(this));
    };
}

// Tweens and delayed calls hold the tab's pieces by guarded pointers, and the pager and
// the toasts are children that go with the tab.
ScreenNotes::~ScreenNotes()
{
    // The base classes' teardown must not reach back into a tab already gone.
    disconnect(this, &QGraphicsObject::visibleChanged, this, nullptr);
    EventBroadcaster::getInstance().removeEventListener(notesSavedListener);
}

double ScreenNotes::scrollSpeedFor(double optionsScroll)
{
    // The notes and the reference scroll a step quicker than the slides.
    return durationFor(optionsScroll, 0.7 - 0.3, 0.5 - 0.3, 0.01);
}

// The limits belong to the wider class: a view 399 wide gets size 50, one of exactly 400 gets 32,
// and one of exactly 500 gets 26.
int ScreenNotes::resultsTextSizeFor(double viewWidth)
{
    return viewWidth < 400 ? 50 : viewWidth < 500 ? 32 : 26;
}

void ScreenNotes::addedToDisplay()
{
    scrollSpeed = scrollSpeedFor(model().scrollSpeed());
    setX(currentStageWidth);
    background = UiArt::make(QStringLiteral("FieldGeneral"));
    background->setWidth(currentStageWidth);
    background->setHeight(currentStageHeight);
    addChild(background);

    // The order sets which piece lies over which.
    referenceView->buildList();
    notesView->loadNotesContainer();
    referenceView->buildCategories();
    generatorsView->build();
    generatorsView->resultsTextSize = resultsTextSizeFor(currentStageWidth);

    loadSubMenu({QStringLiteral("Generators"), QStringLiteral("Reference"), QStringLiteral("Notes")});
}

bool ScreenNotes::sceneEventFilter(QGraphicsItem *watched, QEvent *event)
{
    notesView->buttonHover(watched, event);
    return Screen::sceneEventFilter(watched, event);
}

// --- sub-views ---------------------------------------------------------------

QString ScreenNotes::modeOf(int item) const
{
    // Item 2 and any unexpected number open the rules.
    switch (item) {
    case 1:
        return QStringLiteral("generators");
    case 3:
        return QStringLiteral("about");
    default:
        return QStringLiteral("rules");
    }
}

// The reverse of modeOf(): a mode it does not know maps to 2, just as an unknown item maps to the
// rules.
int ScreenNotes::itemOf(const QString &mode) const
{
    return mode == QLatin1String("generators") ? 1 : mode == QLatin1String("about") ? 3 : 2;
}

QList<Sprite *> ScreenNotes::pieces(const QString &mode) const
{
    QList<Sprite *> out;
    if (mode == QLatin1String("generators"))
        out << generatorsView->container();
    else if (mode == QLatin1String("about"))
        out << notesView->panel();
    else
        out << referenceView->categoryButtons() << referenceView->listContainer();
    out.removeAll(nullptr);
    return out;
}

double ScreenNotes::homeX(Sprite *piece) const
{
    // The list container sits a little right of centre, as its list has no right
    // rim.
    const double shift = piece == referenceView->listContainer() ? 3 : 0;
    return shift + (currentStageWidth - piece->width()) / 2;
}

void ScreenNotes::subMenuClick(int item)
{
    Screen::subMenuClick(item);
    if (subMenuLock) {
        updateSubMenu(itemOf(referenceMode), true);
        return;
    }
    const QString mode = modeOf(item);
    if (mode == referenceMode)
        return;
    if (referenceMode == QLatin1String("about"))
        keepShownNote();
    subMenuLock = true;
    slideSubViews(referenceMode, mode);
    referenceMode = mode;
    if (mode == QLatin1String("about"))
        refreshNotes();
}

// Moves the pieces of one mode out and those of another in, over the same length of time.
// Direction, distance and easing come from SubViewSlide, which is told which of the two views this
// is.
void ScreenNotes::slideSubViews(const QString &from, const QString &to)
{
    const SubViewSlide slide{from, to, secondScreen, scrollSpeed, currentStageWidth};
    QPointer<ScreenNotes> self(this);
    for (Sprite *piece : pieces(from)) {
        TweenVars out;
        out.x = slide.leavingEnd(piece->width());
        out.ease = slide.leavingEase();
        QPointer<Sprite> leaving(piece);
        // Hidden only once it has left, so the slide itself stays visible.
        out.onComplete = [leaving] {
            if (leaving)
                leaving->setVisible(false);
        };
        Tween::to(piece, slide.seconds(), out);
    }
    const QList<Sprite *> arriving = pieces(to);
    for (Sprite *piece : arriving) {
        // Placed at its starting point before it is shown, so it does not flash up where it last
        // stood.
        piece->setX(slide.arrivingStart(piece->width()));
        piece->setVisible(true);
        piece->setAlpha(1);
        TweenVars in;
        in.x = homeX(piece);
        in.ease = slide.arrivingEase();
        // The arriving pieces share one duration, so the completion of the last one is enough to
        // unlock the menu.
        if (piece == arriving.last())
            in.onComplete = [self] {
                if (self)
                    self->unlockSubMenu();
            };
        Tween::to(piece, slide.seconds(), in);
    }
    // Without an arriving piece no tween would ever release the lock.
    if (arriving.isEmpty())
        subMenuLock = false;
}

void ScreenNotes::copyAndShare(const QString &text)
{
    showCopied(QStringLiteral("Data Copied/Shared"));
    SystemClipboard::clear();
    SystemClipboard::setText(text);
    EventBroadcaster::raise(QStringLiteral("addToShareLog"), text);
}

void ScreenNotes::showCopied(const QString &message)
{
    Sprite *toast = UiArt::make(QStringLiteral("DataCopied"));
    toast->setName(QStringLiteral("dataCopied"));
    if (auto *text = toast->child<TextField>(QStringLiteral("message")))
        text->setText(message);
    addChild(toast);
    scaleResource(toast);
    centerObject(toast, QStringLiteral("h"));
    toast->setY((currentStageHeight - toast->height()) / 2);
    setFastFramerate();

    const QPointF centre = toast->boundingRect().united(toast->childrenBoundingRect()).center();
    const double full = toast->scaleX();
    // Solid from the start, so that it reads over the text below while it grows; it
    // fades only as it goes.
    TweenVars start;
    start.alpha = 1;
    start.scaleX = 0;
    start.scaleY = 0;
    start.scaleAround = centre;
    Tween::set(toast, start);

    TweenVars grow;
    grow.alpha = 1;
    grow.scaleX = 1.2 * full;
    grow.scaleY = 1.2 * full;
    grow.scaleAround = centre;
    grow.ease = Ease::BackInOut;
    Tween::to(toast, 0.5, grow);
    TweenVars shrink;
    shrink.alpha = 0;
    shrink.scaleX = 0;
    shrink.scaleY = 0;
    shrink.scaleAround = centre;
    shrink.ease = Ease::BackInOut;
    QPointer<ScreenNotes> self(this);
    QPointer<Sprite> guard(toast);
    shrink.delay = 0.8;
    shrink.onComplete = [self, guard] {
        if (self)
            self->setDefaultFramerate(); // copyEnd
        discard(guard);
    };
    Tween::to(toast, 1, shrink);
}
