#include "classes/lookup/ScreenNotes.h"

#include "classes/lookup/GeneratorRows.h"
#include "classes/lookup/MailLink.h"
#include "classes/lookup/ReferenceNotes.h"
#include "classes/lookup/SubViewSlide.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "classes/shell/Main.h"
#include "classes/ui/ComponantButtonArray.h"
#include "classes/ui/ComponantThrowList.h"
#include "classes/ui/ComponantThrowText.h"
#include "classes/ui/SubDialogResults.h"
#include "classes/ui/ThrowScroller.h"
#include "classes/ui/UiArt.h"
#include "platform/DialogKeys.h"
#include "platform/Fonts.h"
#include "platform/SystemServices.h"
#include "platform/TextArea.h"
#include "platform/TextField.h"
#include "platform/Tween.h"
#include "platform/core/Random.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsScene>

#include <cmath>

namespace {

const QString copiedMessage = QStringLiteral("Data Copied/Shared");
const QString noMailMessage = QStringLiteral("No mail app: text copied");

QString withNewlines(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

void setShown(QGraphicsObject *item, bool shown)
{
    if (item)
        item->setVisible(shown);
}

void setAlphaOf(QGraphicsObject *item, double alpha)
{
    if (auto *sprite = qobject_cast<Sprite *>(item))
        sprite->setAlpha(alpha);
}

} // namespace

ScreenNotes::ScreenNotes(int menu, bool second) : Screen(menu), secondScreen(second)
{
    // The window closed or the quit notice's OK: what was typed goes into the record first.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &ScreenNotes::keepShownNote);
    // The tab is hidden once it has been left for another.
    connect(this, &QGraphicsObject::visibleChanged, this, [this] {
        if (!isVisible())
            keepShownNote();
    });
}

// Tweens and delayed calls hold the tab's pieces by guarded pointers, and the pager and
// the toasts are children that go with the tab.
ScreenNotes::~ScreenNotes()
{
    // The base classes' teardown must not reach back into a tab already gone.
    disconnect(this, &QGraphicsObject::visibleChanged, this, nullptr);
    if (typingPause)
        Ticker::instance().cancel(typingPause);
}

Sprite *ScreenNotes::generatorContainer() const
{
    return generatorScreen;
}

ComponantThrowList *ScreenNotes::generatorListWidget() const
{
    return generatorList;
}

Sprite *ScreenNotes::resultsPanel() const
{
    return generatorResults;
}

ComponantThrowText *ScreenNotes::resultsText() const
{
    return generatorText;
}

ComponantButtonArray *ScreenNotes::categoryButtons() const
{
    return referenceCategories;
}

ComponantThrowList *ScreenNotes::referenceList() const
{
    return list;
}

Sprite *ScreenNotes::referenceListContainer() const
{
    return referenceContainer;
}

SubDialogResults *ScreenNotes::referencePager() const
{
    return resultsScreen;
}

Sprite *ScreenNotes::notesPanel() const
{
    return notesContainer;
}

double ScreenNotes::scrollSpeedFor(double optionsScroll)
{
    return optionsScroll > 0.1 ? optionsScroll - 0.3 : optionsScroll;
}

int ScreenNotes::resultsTextSizeFor(double viewWidth)
{
    return viewWidth < 400 ? 50 : viewWidth < 500 ? 32 : 26;
}

void ScreenNotes::addedToDisplay()
{
    scrollSpeed = scrollSpeedFor(globalData ? globalData->scrollSpeed() : 0.5);
    setX(currentStageWidth);
    background = UiArt::make(QStringLiteral("FieldGeneral"));
    background->setWidth(currentStageWidth);
    background->setHeight(currentStageHeight);
    addChild(background);

    currentValue = QStringLiteral("combat");
    referenceContainer = new Sprite;
    referenceContainer->setName(QStringLiteral("referenceContainer"));
    addChild(referenceContainer);
    loadReferenceList();

    loadNotesContainer();
    loadReferenceCategories();
    buildGenerators();
    resultsTextSize = resultsTextSizeFor(currentStageWidth);

    loadSubMenu({QStringLiteral("Generators"), QStringLiteral("Reference"), QStringLiteral("Notes")});
}

// --- sub-views ---------------------------------------------------------------

QString ScreenNotes::modeOf(int item) const
{
    switch (item) {
    case 1:
        return QStringLiteral("generators");
    case 3:
        return QStringLiteral("about");
    default:
        return QStringLiteral("rules");
    }
}

int ScreenNotes::itemOf(const QString &mode) const
{
    return mode == QLatin1String("generators") ? 1 : mode == QLatin1String("about") ? 3 : 2;
}

QList<Sprite *> ScreenNotes::pieces(const QString &mode) const
{
    QList<Sprite *> out;
    if (mode == QLatin1String("generators"))
        out << generatorScreen.data();
    else if (mode == QLatin1String("about"))
        out << notesContainer.data();
    else
        out << referenceCategories.data() << referenceContainer.data();
    out.removeAll(nullptr);
    return out;
}

double ScreenNotes::homeX(Sprite *piece) const
{
    // The list container sits a little right of centre, as its list has no right
    // rim.
    const double shift = piece == referenceContainer ? 3 : 0;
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

void ScreenNotes::slideSubViews(const QString &from, const QString &to)
{
    const SubViewSlide slide{from, to, secondScreen, scrollSpeed, currentStageWidth};
    QPointer<ScreenNotes> self(this);
    for (Sprite *piece : pieces(from)) {
        TweenVars out;
        out.x = slide.leavingEnd(piece->width());
        out.ease = slide.leavingEase();
        QPointer<Sprite> leaving(piece);
        out.onComplete = [leaving] {
            if (leaving)
                leaving->setVisible(false);
        };
        Tween::to(piece, slide.seconds(), out);
    }
    const QList<Sprite *> arriving = pieces(to);
    for (Sprite *piece : arriving) {
        piece->setX(slide.arrivingStart(piece->width()));
        piece->setVisible(true);
        piece->setAlpha(1);
        TweenVars in;
        in.x = homeX(piece);
        in.ease = slide.arrivingEase();
        if (piece == arriving.last())
            in.onComplete = [self] {
                if (self)
                    self->unlockSubMenu();
            };
        Tween::to(piece, slide.seconds(), in);
    }
    if (arriving.isEmpty())
        subMenuLock = false;
}

void ScreenNotes::fnGestureDetected(const QString &direction, double startY)
{
    if (!resultsActive || !resultsScreen)
        return;
    resultsScreen->swipeFrom(direction, startY, menuY);
}

// --- Generators --------------------------------------------------------------

void ScreenNotes::buildGenerators()
{
    generatorScreen = UiArt::make(QStringLiteral("GeneratorScreen"));
    generatorScreen->setName(QStringLiteral("generatorScreen"));
    addChild(generatorScreen);
    generatorList = new ComponantThrowList(QStringLiteral("generatorList"), GeneratorRows::labels(), 0, 0, 600, 790,
                                           QColor(Qt::black), QColor(), true, QString(), QString(), {}, QColor(), {},
                                           QColor(), 0, globalData ? globalData->optionsList : 0);
    generatorScreen->addChild(generatorList);
    generatorList->setPos(0, 0);
    generatorList->listen<CustomEvent>(QStringLiteral("generatorList_valueSet"),
                                       [this](const CustomEvent &e) { listGeneratorClick(e); });
    scaleResource(generatorScreen);
    generatorScreen->setPos(homeX(generatorScreen), 75 * scaleFactorY);
    generatorScreen->setVisible(false);
}

void ScreenNotes::listGeneratorClick(const CustomEvent &event)
{
    generatorReroll = false;
    if (generatorLock)
        return;
    bool ok = false;
    const int row = event.value().toString().toInt(&ok);
    // Only the list's own rows name a generator.
    if (!ok || row < 0 || row >= GeneratorRows::count)
        return;
    lastGeneratorListClicked = row;
    listGeneratorClickProcess();
}

void ScreenNotes::listGeneratorClickProcess()
{
    generatorLock = true;
    const int row = lastGeneratorListClicked;
    const QString made = GeneratorRows::make(row);
    emailSubject = GeneratorRows::emailSubject(row);
    generateResultsText = made + QStringLiteral("\n\n\n");
    if (generatorReroll) {
        if (generatorResults) {
            discard(generatorText);
            generatorText = makeResultText(generateResultsText);
        }
        generatorReroll = false;
        generatorLock = false;
        return;
    }
    showGeneratorResults(generateResultsText, row);
}

ComponantThrowText *ScreenNotes::makeResultText(const QString &text)
{
    // The text's window starts 15 * scaleFactor below textY; it ends 10 above the
    // parchment's lower edge (690), so that no cut line shows in the gap above the buttons.
    const double height = std::min(textHeight, 680 - textY - 15 * scaleFactor);
    auto *view =
        new ComponantThrowText(text, 570, height, scaleFactor, resultsTextSize, true, QStringLiteral("Font3"), true);
    view->setName(QStringLiteral("resultsText"));
    generatorResults->addChild(view);
    view->setPos(15, textY);
    return view;
}

double ScreenNotes::panelOffX(double extra) const
{
    // Beyond the view's edge in the container's own units, whatever the
    // container's scale.
    const double scale = generatorScreen && generatorScreen->scaleX() > 0 ? generatorScreen->scaleX() : 1;
    const double containerX = generatorScreen ? generatorScreen->x() : 0;
    return secondScreen ? (currentStageWidth - containerX + extra) / scale
                        : -(currentStageWidth + containerX + extra) / scale - 600;
}

void ScreenNotes::showGeneratorResults(const QString &text, int)
{
    generateResultsText = trimWhitespace(text);
    discard(generatorResults);
    generatorResults = UiArt::make(QStringLiteral("GeneratorScreenResults"));
    generatorResults->setName(QStringLiteral("generatorResults"));
    generatorResults->setVisible(false);
    generatorScreen->addChild(generatorResults);
    generatorResults->setPos(0, -1);
    wireButton(generatorResults, QStringLiteral("btnGenerateCopy"), QStringLiteral("copy/share"),
               [this] { copyGeneratorText(); });
    wireButton(generatorResults, QStringLiteral("btnGenerateEmail"), QStringLiteral("email"),
               [this] { emailGeneratorText(); });
    wireButton(generatorResults, QStringLiteral("btnOK"), QStringLiteral("ok"), [this] { hideGeneratorText(); });
    wireButton(generatorResults, QStringLiteral("btnReroll"), QStringLiteral("re-roll"),
               [this] { rerollGeneratorText(); });
    generatorText = makeResultText(generateResultsText);

    generatorResults->setX(panelOffX(10));
    generatorResults->setVisible(true);
    TweenVars in;
    in.x = 0;
    in.ease = Ease::BackOut;
    QPointer<ScreenNotes> self(this);
    in.onComplete = [self] {
        if (self)
            self->generatorAnimationComplete();
    };
    Tween::to(generatorResults, scrollSpeed + 0.2, in);
    DialogKeys::open(
        generatorResults, [this] { hideGeneratorText(); }, [this] { hideGeneratorText(); });
}

void ScreenNotes::hideGeneratorText()
{
    if (!generatorResults)
        return;
    DialogKeys::close(generatorResults);
    generatorLock = true;
    QPointer<Sprite> panel = generatorResults;
    QPointer<ScreenNotes> self(this);
    TweenVars out;
    out.x = panelOffX(200);
    out.ease = Ease::BackIn;
    out.onComplete = [self, panel] {
        if (!self)
            return;
        self->generatorLock = false;
        // Gone for good once it has slid away; the next result makes a new panel.
        if (panel && panel == self->generatorResults) {
            discard(panel);
            self->generatorText = nullptr;
        }
    };
    Tween::to(panel, scrollSpeed + 0.2, out);
    Tween::delayedCall(
        0.5,
        [panel] {
            if (panel) {
                panel->setVisible(false);
                panel->setX(0);
            }
        },
        panel);
    generatorReroll = false;
}

void ScreenNotes::rerollGeneratorText()
{
    generatorReroll = true;
    listGeneratorClickProcess();
}

void ScreenNotes::copyGeneratorText()
{
    if (generateResultsText.isEmpty())
        return;
    showCopied(copiedMessage);
    SystemClipboard::clear();
    SystemClipboard::setText(generateResultsText);
    EventBroadcaster::raise(QStringLiteral("addToShareLog"), generateResultsText);
}

void ScreenNotes::emailGeneratorText()
{
    if (generateResultsText.isEmpty())
        return;
    SystemClipboard::setText(generateResultsText);
    if (!SystemLinks::open(MailLink::link(emailSubject, generateResultsText)))
        showCopied(noMailMessage);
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

// --- Reference ---------------------------------------------------------------

void ScreenNotes::loadReferenceCategories()
{
    referenceCategories =
        new ComponantButtonArray(QStringLiteral("referenceCategory"), QStringLiteral("Btn_wide"),
                                 {QStringLiteral("classes"), QStringLiteral("combat"), QStringLiteral("general")}, 0, 0,
                                 QStringLiteral("combat"), 4, 15);
    addChild(referenceCategories);
    referenceCategories->listen<CustomEvent>(QStringLiteral("referenceCategory_valueSet"),
                                             [this](const CustomEvent &e) { referenceCategoryClick(e); });
    referenceCategories->setY(85 * scaleFactorY);
    scaleResource(referenceCategories);
    centerObject(referenceCategories, QStringLiteral("h"));
}

void ScreenNotes::referenceCategoryClick(const CustomEvent &event)
{
    currentValue = event.value().toString();
    loadReferenceList();
}

void ScreenNotes::loadReferenceList()
{
    const int uid = int(std::lround(Random::uniform() * 10000));
    const std::optional<QString> text = ReferenceNotes::readFile(QStringLiteral("notes.xml?uid=%1").arg(uid));
    if (text)
        updateReferenceList(*text);
}

void ScreenNotes::updateReferenceList(const QString &xmlText)
{
    const std::optional<QStringList> titles = ReferenceNotes::titles(xmlText, currentValue);
    if (!titles || !referenceContainer)
        return;
    referenceArray = *titles;
    discard(list);
    const double height = 715 * std::max(1.0, heightRatio - 0.46);
    list = new ComponantThrowList(QStringLiteral("referenceList"), referenceArray, 0, 150, defaultStageWidth - 30,
                                  height, QColor(Qt::black), QColor(), true, QString(), QString(), {}, QColor(), {},
                                  QColor(), 0, globalData ? globalData->optionsList : 0);
    list->listen<CustomEvent>(QStringLiteral("referenceList_valueSet"),
                              [this](const CustomEvent &e) { listReferenceClick(e); });
    referenceContainer->addChild(list);
    scaleResource(list);
    referenceContainer->setX(homeX(referenceContainer));
    if (Main::instance)
        Main::instance->garbageCollect();
}

void ScreenNotes::listReferenceClick(const CustomEvent &event)
{
    bool ok = false;
    const int index = event.value().toString().toInt(&ok);
    if (ok && index >= 0 && index < referenceArray.size())
        loadResults(referenceArray.at(index));
}

void ScreenNotes::loadResults(const QString &name)
{
    const std::optional<QString> text = ReferenceNotes::readFile(QStringLiteral("notes.xml"));
    if (text)
        referenceShow(*text, name);
}

void ScreenNotes::referenceShow(const QString &xmlText, const QString &name)
{
    // The open pager holds the pages by reference: they are replaced only when
    // none is open.
    if (resultsActive)
        return;
    const std::optional<ReferenceNotes::Pages> pages = ReferenceNotes::pages(xmlText, name);
    if (!pages)
        return;
    resultPages = pages->pages;
    showResults(pages->start);
}

void ScreenNotes::showResults(int index)
{
    if (resultsActive)
        return;
    resultsActive = true;
    const double speed = globalData ? globalData->scrollSpeed() : 0.5;
    resultsScreen = new SubDialogResults(QStringLiteral("referenceResults"), resultPages, index, int(menuY),
                                         scaleFactor, resultsSwipeSize, speed, currentStageWidth, secondScreen);
    resultsScreen->listen<CustomEvent>(QStringLiteral("referenceResults_unBlur"),
                                       [this](const CustomEvent &e) { unBlur(e); });
    addChild(resultsScreen);
    resultsScreen->setPos(0, -menuY);
    TweenVars down;
    down.y = 1;
    down.delay = 0.01;
    down.ease = Ease::QuadIn;
    Tween::to(resultsScreen, scrollSpeed, down);
}

void ScreenNotes::unBlur(const CustomEvent &)
{
    resultsActive = false;
    discard(resultsScreen);
    resultsScreen = nullptr;
}

// --- Notes -------------------------------------------------------------------

void ScreenNotes::loadNotesContainer()
{
    notesContainer = UiArt::make(QStringLiteral("NotesText"));
    notesContainer->setName(QStringLiteral("notesContainer"));
    addChild(notesContainer);

    for (int n = 1; n <= noteCount; ++n) {
        wireButton(notesContainer, QStringLiteral("btn%1").arg(n), QString::number(n), [this, n] { noteClick(n); });
        auto *title = notesContainer->child<TextField>(QStringLiteral("txtNote%1Title").arg(n));
        if (!title) {
            title = new TextField;
            title->setName(QStringLiteral("txtNote%1Title").arg(n));
            notesContainer->addChild(title);
        }
        title->setEditable(true);
        title->setMaxChars(40);
        connect(title, &TextField::focusIn, this, [this, n] { noteClick(n); });
        connect(title, &TextField::textEdited, this, &ScreenNotes::typed);
    }

    // The body scrolls within the parchment where the drawing puts its first line.
    QPointF bodyAt(38, 480);
    double bodyWidth = 504, bodySize = 21;
    QColor ink(0x3a2412);
    if (auto *drawnBody = notesContainer->child<TextField>(QStringLiteral("note"))) {
        bodyAt = drawnBody->pos();
        bodyWidth = std::max(40.0, drawnBody->boxWidth());
        bodySize = drawnBody->font().pixelSize();
        ink = drawnBody->color();
        delete drawnBody;
    }
    note = new TextArea;
    note->setName(QStringLiteral("note"));
    note->setSize(bodyWidth, std::max(40.0, 722 - bodyAt.y()));
    note->setFont(Fonts::text, bodySize);
    note->setColor(ink);
    note->setEditable(true);
    note->setPos(bodyAt);
    notesContainer->addChild(note);
    connect(note, &TextArea::textEdited, this, &ScreenNotes::typed);

    // The share page lies over the note page.
    if (auto *field = notesContainer->child<Sprite>(QStringLiteral("shareField"))) {
        notesContainer->addChild(field);
        field->setClickable(true); // takes the taps meant for the note page below
        field->unsetCursor();
    }
    shareText = notesContainer->child<TextField>(QStringLiteral("shareText"));
    if (!shareText) {
        shareText = new TextField;
        shareText->setName(QStringLiteral("shareText"));
        shareText->setBoxWidth(500);
        notesContainer->addChild(shareText);
    }
    shareText->setMultiline(true);
    shareText->setText(QString());
    const QRectF shareBox(shareText->pos(),
                          QSizeF(std::max(1.0, shareText->boxWidth()), std::max(40.0, 778 - shareText->y())));
    shareScroller = new ThrowScroller(shareBox);
    shareScroller->setName(QStringLiteral("shareScroller"));
    notesContainer->addChild(shareScroller);
    shareScroller->strip()->addChild(shareText);
    shareText->setPos(0, 0);

    for (const char *name : {"noteSelectNotes", "noteSelectShare"})
        if (auto *selector = notesContainer->child<Sprite>(QString::fromLatin1(name)))
            selector->setClickable(true);
    if (auto *selector = notesContainer->child<Sprite>(QStringLiteral("noteSelectNotes")))
        connect(selector, &Sprite::clicked, this, &ScreenNotes::noteSelectNotes);
    if (auto *selector = notesContainer->child<Sprite>(QStringLiteral("noteSelectShare")))
        connect(selector, &Sprite::clicked, this, &ScreenNotes::noteSelectShare);

    notes2ShareButton = notesContainer->child<Sprite>(QStringLiteral("notes2Share"));
    if (notes2ShareButton) {
        notesContainer->addChild(notes2ShareButton);
        setShown(notes2ShareButton->childByName(QStringLiteral("notes2ShareBackground")), false);
        notes2ShareButton->setClickable(true);
        notes2ShareButton->setAcceptHoverEvents(true);
        connect(notes2ShareButton, &Sprite::clicked, this, &ScreenNotes::notes2Share);
        if (scene())
            notes2ShareButton->installSceneEventFilter(this);
    }

    scaleResource(notesContainer);
    centerObject(notesContainer, QStringLiteral("h"));
    notesContainer->setY(72 * scaleFactorY);
    notesContainer->setVisible(false);

    noteSelectNotes();
    previousNote = activeNote = 1;
    if (auto *selector = notesContainer->child<Sprite>(QStringLiteral("noteSelectNotes")))
        if (auto *title = selector->child<TextField>(QStringLiteral("title")))
            title->setText(QStringLiteral("Note 1"));
    loadNotes();
}

bool ScreenNotes::sceneEventFilter(QGraphicsItem *watched, QEvent *event)
{
    if (notes2ShareButton && watched == notes2ShareButton) {
        if (event->type() == QEvent::GraphicsSceneHoverEnter)
            notes2ShareOver();
        else if (event->type() == QEvent::GraphicsSceneHoverLeave)
            notes2ShareOut();
    }
    return Screen::sceneEventFilter(watched, event);
}

TextField *ScreenNotes::titleField(int n) const
{
    return notesContainer
               ? qobject_cast<TextField *>(notesContainer->findByName(QStringLiteral("txtNote%1Title").arg(n)))
               : nullptr;
}

QString ScreenNotes::bodyText() const
{
    return note ? withNewlines(note->text()) : QString();
}

QStringList ScreenNotes::modelNotes() const
{
    QStringList out;
    const QStringList stored = globalData ? globalData->getNotes() : QStringList();
    for (int i = 0; i < noteCount; ++i)
        out << withNewlines(stored.value(i));
    return out;
}

QStringList ScreenNotes::modelTitles() const
{
    QStringList out;
    const QStringList stored = globalData ? globalData->getNotesTitles() : QStringList();
    for (int i = 0; i < noteCount; ++i)
        out << stored.value(i, QStringLiteral("Note #%1").arg(i + 1));
    return out;
}

bool ScreenNotes::sharePageShown() const
{
    const QGraphicsObject *field = notesContainer ? notesContainer->childByName(QStringLiteral("shareField")) : nullptr;
    return field ? field->isVisible() : false;
}

void ScreenNotes::noteSelectNotes()
{
    if (!notesContainer)
        return;
    setAlphaOf(notesContainer->childByName(QStringLiteral("noteSelectNotes")), 1);
    setAlphaOf(notesContainer->childByName(QStringLiteral("noteSelectShare")), 0.7);
    setShown(notesContainer->childByName(QStringLiteral("shareField")), false);
    setShown(shareScroller, false);
    setShown(notesContainer->childByName(QStringLiteral("noteSelectNotesBox")), true);
    setShown(notesContainer->childByName(QStringLiteral("noteSelectShareBox")), false);
    if (notes2ShareButton) {
        TweenVars in;
        in.alpha = 1;
        Tween::to(notes2ShareButton, 0.5, in);
    }
}

void ScreenNotes::noteSelectShare()
{
    if (!notesContainer)
        return;
    setAlphaOf(notesContainer->childByName(QStringLiteral("noteSelectNotes")), 0.7);
    setAlphaOf(notesContainer->childByName(QStringLiteral("noteSelectShare")), 1);
    setShown(notesContainer->childByName(QStringLiteral("shareField")), true);
    setShown(shareScroller, true);
    setShown(notesContainer->childByName(QStringLiteral("noteSelectNotesBox")), false);
    setShown(notesContainer->childByName(QStringLiteral("noteSelectShareBox")), true);
    if (notes2ShareButton) {
        setShown(notes2ShareButton->childByName(QStringLiteral("notes2ShareBackground")), false);
        TweenVars out;
        out.alpha = 0;
        Tween::to(notes2ShareButton, 0.5, out);
    }
}

void ScreenNotes::noteClick(int n)
{
    if (n < 1 || n > noteCount || !notesContainer)
        return;
    if (auto *selector = notesContainer->child<Sprite>(QStringLiteral("noteSelectNotes")))
        if (auto *title = selector->child<TextField>(QStringLiteral("title")))
            title->setText(QStringLiteral("Note %1").arg(n));
    auto *border = notesContainer->child<Sprite>(QStringLiteral("btn_border"));
    auto *button = notesContainer->child<Sprite>(QStringLiteral("btn%1").arg(n));
    if (border && button)
        border->setY(button->y() + 1);
    previousNote = activeNote;
    activeNote = n;
    saveNotes();
    loadNotes();
    if (ScreenNotes *other = otherView())
        other->refreshNotes();
}

void ScreenNotes::loadNotes()
{
    shownNotes = modelNotes();
    shownTitles = modelTitles();
    if (note)
        note->setText(shownNotes.value(activeNote - 1));
    for (int n = 1; n <= noteCount; ++n)
        if (TextField *title = titleField(n))
            title->setText(shownTitles.at(n - 1));
}

void ScreenNotes::refreshNotes()
{
    if (!notesContainer)
        return;
    const QStringList notes = modelNotes();
    const QStringList titles = modelTitles();
    if (note && bodyText() == shownNotes.value(activeNote - 1))
        note->setText(notes.value(activeNote - 1));
    for (int n = 1; n <= noteCount; ++n)
        if (TextField *title = titleField(n); title && title->text() == shownTitles.value(n - 1))
            title->setText(titles.at(n - 1));
    shownNotes = notes;
    shownTitles = titles;
}

void ScreenNotes::saveNotes()
{
    if (!globalData)
        return;
    QStringList bodies = modelNotes();
    if (previousNote >= 1 && previousNote <= noteCount)
        bodies[previousNote - 1] = bodyText();
    QStringList titles = modelTitles();
    for (int n = 1; n <= noteCount; ++n)
        if (TextField *title = titleField(n))
            titles[n - 1] = title->text();
    globalData->setNotes(bodies);
    globalData->setNotesTitles(titles);
    globalData->saveData();
}

void ScreenNotes::typed()
{
    // Saved once the typing pauses, not at every key.
    if (typingPause)
        Ticker::instance().cancel(typingPause);
    typingPause = Ticker::instance().callLater(
        typingPauseSeconds,
        [this] {
            typingPause = 0;
            keepShownNote();
        },
        this);
}

void ScreenNotes::keepShownNote()
{
    if (typingPause)
        Ticker::instance().cancel(typingPause);
    typingPause = 0;
    if (!globalData || !notesContainer)
        return;
    QStringList bodies = modelNotes();
    QStringList titles = modelTitles();
    bool changed = false;
    const int shown = activeNote - 1;
    if (note && shown >= 0 && shown < noteCount && bodyText() != shownNotes.value(shown)) {
        bodies[shown] = bodyText();
        changed = true;
    }
    for (int n = 1; n <= noteCount; ++n)
        if (TextField *title = titleField(n); title && title->text() != shownTitles.value(n - 1)) {
            titles[n - 1] = title->text();
            changed = true;
        }
    if (!changed)
        return;
    globalData->setNotes(bodies);
    globalData->setNotesTitles(titles);
    globalData->saveData();
    shownNotes = modelNotes();
    shownTitles = modelTitles();
    if (ScreenNotes *other = otherView())
        other->refreshNotes();
}

ScreenNotes *ScreenNotes::otherView() const
{
    const Main *shell = Main::instance;
    if (!shell || !shell->landscapeMode)
        return nullptr;
    ScreenNotes *other = secondScreen ? shell->screenNotes : shell->screenNotes2;
    return other != this ? other : nullptr;
}

void ScreenNotes::notes2Share()
{
    const QString body = bodyText();
    if (body.isEmpty() || sharePageShown())
        return;
    showCopied(copiedMessage);
    SystemClipboard::clear();
    SystemClipboard::setText(body);
    EventBroadcaster::raise(QStringLiteral("addToShareLog"), body);
}

void ScreenNotes::notes2ShareOver()
{
    if (notes2ShareButton && !sharePageShown())
        setShown(notes2ShareButton->childByName(QStringLiteral("notes2ShareBackground")), true);
}

void ScreenNotes::notes2ShareOut()
{
    if (notes2ShareButton)
        setShown(notes2ShareButton->childByName(QStringLiteral("notes2ShareBackground")), false);
}

void ScreenNotes::getShareLog(const CustomEvent &event)
{
    shareLog.prepend(event.value().toString());
    if (!shareText)
        return;
    shareText->setText(shareLog.text());
    if (shareScroller) {
        shareScroller->setContentHeight(shareText->textHeight() + 20);
        // The newest share is at the top: show it.
        shareScroller->strip()->setY(shareScroller->top());
    }
}
