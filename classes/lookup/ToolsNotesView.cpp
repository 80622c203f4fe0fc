/*
 * Builds the note page and the share page on the tab and carries text between their fields and the
 * record. loadNotesContainer has to run before there is a field to fill. From then on shownNotes
 * and shownTitles hold what the model had when the fields were last filled or saved, and a field
 * that differs from them has unsaved typing in it. Typing starts a wait that ends in
 * keepShownNote, while choosing a note saves the one being left and then loads the new one. Shared
 * results take their own path: getShareLog puts them in the log and on the share page.
 */
#include "classes/lookup/ToolsNotesView.h"

#include "classes/lookup/ScreenNotes.h"
#include "classes/lookup/SharePage.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/GlobalData.h"
#include "classes/shell/UiArt.h"
#include "classes/ui/ThrowScroller.h"
#include "platform/Fonts.h"
#include "platform/TextArea.h"
#include "platform/TextField.h"
#include "platform/Tween.h"

#include <QEvent>

#include <algorithm>

namespace {

// The pair is replaced before the lone return: "a\r\nb" becomes "a\nb", where the other order
// would give "a\n\nb".
QString withNewlines(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

void setShown(QGraphicsObject *item, bool shown)
{
    if (item)
        item->setVisible(shown);
}

// A null item, or one that is not a Sprite, fails the cast and is passed over, so a drawing may
// lack the piece.
void setAlphaOf(QGraphicsObject *item, double alpha)
{
    if (auto *sprite = qobject_cast<Sprite *>(item))
        sprite->setAlpha(alpha);
}

} // namespace

ToolsNotesView::ToolsNotesView(ScreenNotes &owner) : tab(owner)
{
}

Sprite *ToolsNotesView::panel() const
{
    return notesContainer;
}

// The wait is cancelled, not run: text typed since the last save is written only if keepShownNote
// ran before this.
ToolsNotesView::~ToolsNotesView()
{
    if (typingPause)
        Ticker::instance().cancel(typingPause);
}

void ToolsNotesView::loadNotesContainer()
{
    notesContainer = UiArt::make(QStringLiteral("NotesText"));
    notesContainer->setName(QStringLiteral("notesContainer"));
    tab.addChild(notesContainer);

    for (int n = 1; n <= noteCount; ++n) {
        tab.wireButton(notesContainer, QStringLiteral("btn%1").arg(n), QString::number(n), [this, n] { noteClick(n); });
        auto *title = notesContainer->child<TextField>(QStringLiteral("txtNote%1Title").arg(n));
        // A drawing without this title gets a blank field of the same name, which titleField can
        // then find.
        if (!title) {
            title = new TextField;
            title->setName(QStringLiteral("txtNote%1Title").arg(n));
            notesContainer->addChild(title);
        }
        title->setEditable(true);
        title->setMaxChars(40);
        // Entering a title chooses its note too, so the body shown belongs to the title being
        // edited.
        connect(title, &TextField::focusIn, this, [this, n] { noteClick(n); });
        connect(title, &TextField::textEdited, this, &ToolsNotesView::typed);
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
        // The drawn field only lends its place and look; it goes before the editable area takes
        // over its name.
        delete drawnBody;
    }
    note = new TextArea;
    note->setName(QStringLiteral("note"));
    // The body reaches down to y 722 but is never under 40 high: from y 480 it gets 242, from y
    // 700 it gets 40 instead of 22.
    note->setSize(bodyWidth, std::max(40.0, 722 - bodyAt.y()));
    note->setFont(Fonts::text, bodySize);
    note->setColor(ink);
    note->setEditable(true);
    note->setPos(bodyAt);
    notesContainer->addChild(note);
    connect(note, &TextArea::textEdited, this, &ToolsNotesView::typed);

    // The share page lies over the note page.
    if (auto *field = notesContainer->child<Sprite>(QStringLiteral("shareField"))) {
        notesContainer->addChild(field);
        field->setClickable(true); // takes the taps meant for the note page below
        field->unsetCursor();
    }
    // The page takes the drawn field's place and look.
    QPointF shareAt;
    double shareWidth = 500;
    // An unadorned field supplies the font and ink in case the drawing has no "shareText".
    TextField plain;
    QFont shareFont = plain.font();
    QColor shareInk = plain.color();
    if (auto *drawnShare = notesContainer->child<TextField>(QStringLiteral("shareText"))) {
        shareAt = drawnShare->pos();
        shareWidth = drawnShare->boxWidth();
        shareFont = drawnShare->font();
        shareInk = drawnShare->color();
        delete drawnShare;
    }
    shareText = new SharePage;
    shareText->setName(QStringLiteral("shareText"));
    shareText->setLook(shareFont, shareInk, shareWidth);
    // The same rule as for the body, with the bottom at 778: a page starting at y 750 still gets
    // 40, not 28.
    const QRectF shareBox(shareAt, QSizeF(std::max(1.0, shareWidth), std::max(40.0, 778 - shareAt.y())));
    shareScroller = new ThrowScroller(shareBox);
    shareScroller->setName(QStringLiteral("shareScroller"));
    notesContainer->addChild(shareScroller);
    shareScroller->strip()->addChild(shareText);
    shareText->setPos(0, 0);

    for (const char *name : {"noteSelectNotes", "noteSelectShare"})
        if (auto *selector = notesContainer->child<Sprite>(QString::fromLatin1(name)))
            selector->setClickable(true);
    if (auto *selector = notesContainer->child<Sprite>(QStringLiteral("noteSelectNotes")))
        connect(selector, &Sprite::clicked, this, &ToolsNotesView::noteSelectNotes);
    if (auto *selector = notesContainer->child<Sprite>(QStringLiteral("noteSelectShare")))
        connect(selector, &Sprite::clicked, this, &ToolsNotesView::noteSelectShare);

    notes2ShareButton = notesContainer->child<Sprite>(QStringLiteral("notes2Share"));
    if (notes2ShareButton) {
        notesContainer->addChild(notes2ShareButton);
        setShown(notes2ShareButton->childByName(QStringLiteral("notes2ShareBackground")), false);
        notes2ShareButton->setClickable(true);
        notes2ShareButton->setAcceptHoverEvents(true);
        connect(notes2ShareButton, &Sprite::clicked, this, &ToolsNotesView::notes2Share);
        // Qt installs an event filter only between items of one scene, so this waits on the tab
        // being in one.
        if (tab.scene())
            notes2ShareButton->installSceneEventFilter(&tab);
    }

    tab.scaleResource(notesContainer);
    tab.centerObject(notesContainer, QStringLiteral("h"));
    notesContainer->setY(72 * tab.scaleFactorY);
    notesContainer->setVisible(false);

    noteSelectNotes();
    // Set before loadNotes, which picks the body by activeNote.
    previousNote = activeNote = 1;
    if (auto *selector = notesContainer->child<Sprite>(QStringLiteral("noteSelectNotes")))
        if (auto *title = selector->child<TextField>(QStringLiteral("title")))
            title->setText(QStringLiteral("Note 1"));
    loadNotes();
}

void ToolsNotesView::buttonHover(QGraphicsItem *watched, QEvent *event)
{
    if (!notes2ShareButton || watched != notes2ShareButton)
        return;
    if (event->type() == QEvent::GraphicsSceneHoverEnter)
        notes2ShareOver();
    else if (event->type() == QEvent::GraphicsSceneHoverLeave)
        notes2ShareOut();
}

// Null until the container is built, so callers test the result.
TextField *ToolsNotesView::titleField(int n) const
{
    return notesContainer
               ? qobject_cast<TextField *>(notesContainer->findByName(QStringLiteral("txtNote%1Title").arg(n)))
               : nullptr;
}

// Line ends are made the same as in modelNotes; otherwise a note stored with "\r\n" would look
// edited as soon as it was shown.
QString ToolsNotesView::bodyText() const
{
    return note ? withNewlines(note->text()) : QString();
}

// The result has noteCount entries whatever the record holds, so callers can index it freely: with
// three stored notes, the last four are empty.
QStringList ToolsNotesView::modelNotes() const
{
    QStringList out;
    const QStringList stored = tab.model().getNotes();
    for (int i = 0; i < noteCount; ++i)
        out << withNewlines(stored.value(i));
    return out;
}

// Only a title beyond the end of the stored list gets the default, such as "Note #4" after three
// titles; a stored empty title stays empty.
QStringList ToolsNotesView::modelTitles() const
{
    QStringList out;
    const QStringList stored = tab.model().getNotesTitles();
    for (int i = 0; i < noteCount; ++i)
        out << stored.value(i, QStringLiteral("Note #%1").arg(i + 1));
    return out;
}

// The drawn field's visibility is the only record of which page is up. Qt counts a child of a
// hidden parent as not visible, so this is also false while the whole panel is hidden.
bool ToolsNotesView::sharePageShown() const
{
    const QGraphicsObject *field = notesContainer ? notesContainer->childByName(QStringLiteral("shareField")) : nullptr;
    return field ? field->isVisible() : false;
}

void ToolsNotesView::noteSelectNotes()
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

void ToolsNotesView::noteSelectShare()
{
    if (!notesContainer)
        return;
    setAlphaOf(notesContainer->childByName(QStringLiteral("noteSelectNotes")), 0.7);
    setAlphaOf(notesContainer->childByName(QStringLiteral("noteSelectShare")), 1);
    setShown(notesContainer->childByName(QStringLiteral("shareField")), true);
    setShown(shareScroller, true);
    setShown(notesContainer->childByName(QStringLiteral("noteSelectNotesBox")), false);
    setShown(notesContainer->childByName(QStringLiteral("noteSelectShareBox")), true);
    // The button is faded rather than hidden here, so notes2Share and notes2ShareOver check for
    // the share page themselves.
    if (notes2ShareButton) {
        setShown(notes2ShareButton->childByName(QStringLiteral("notes2ShareBackground")), false);
        TweenVars out;
        out.alpha = 0;
        Tween::to(notes2ShareButton, 0.5, out);
    }
}

void ToolsNotesView::noteClick(int n)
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
    // The body field still holds the old note at this point. Going from note 2 to note 5,
    // saveNotes writes the field to index 1 through previousNote, then loadNotes fills it from
    // index 4. Loading first would lose what was typed.
    previousNote = activeNote;
    activeNote = n;
    saveNotes();
    loadNotes();
    if (onNotesSaved)
        onNotesSaved();
}

// Overwrites the fields without looking at them, so unsaved typing must be stored beforehand;
// refreshNotes is the gentler way.
void ToolsNotesView::loadNotes()
{
    shownNotes = modelNotes();
    shownTitles = modelTitles();
    if (note)
        note->setText(shownNotes.value(activeNote - 1));
    for (int n = 1; n <= noteCount; ++n)
        if (TextField *title = titleField(n))
            title->setText(shownTitles.at(n - 1));
}

void ToolsNotesView::refreshNotes()
{
    if (!notesContainer)
        return;
    const QStringList notes = modelNotes();
    const QStringList titles = modelTitles();
    // A field equal to what was last shown has no typing in it and may take the model's new text.
    if (note && bodyText() == shownNotes.value(activeNote - 1))
        note->setText(notes.value(activeNote - 1));
    for (int n = 1; n <= noteCount; ++n)
        if (TextField *title = titleField(n); title && title->text() == shownTitles.value(n - 1))
            title->setText(titles.at(n - 1));
    // The baseline moves on even for a field that was kept. With "ab" shown, "abc" typed and "x"
    // now in the model, the field keeps "abc", still differs from "x", and is written by the next
    // keepShownNote.
    shownNotes = notes;
    shownTitles = titles;
}

// Files the body under previousNote, so it is right only while the field still holds that note's
// text, as in noteClick before loadNotes. To save the note on show, use keepShownNote.
void ToolsNotesView::saveNotes()
{
    if (!tab.globalData)
        return;
    QStringList bodies = modelNotes();
    if (previousNote >= 1 && previousNote <= noteCount)
        bodies[previousNote - 1] = bodyText();
    QStringList titles = modelTitles();
    for (int n = 1; n <= noteCount; ++n)
        if (TextField *title = titleField(n))
            titles[n - 1] = title->text();
    tab.globalData->setNotes(bodies);
    tab.globalData->setNotesTitles(titles);
    tab.globalData->saveData();
}

void ToolsNotesView::typed()
{
    // Saved once the typing pauses, not at every key.
    if (typingPause)
        Ticker::instance().cancel(typingPause);
    typingPause = Ticker::instance().callLater(
        typingPauseSeconds,
        [this] {
            // This wait has already run, so its id is dropped before keepShownNote could try to
            // cancel it.
            typingPause = 0;
            keepShownNote();
        },
        this);
}

// May be called at any time, with or without a wait pending. It starts from the model's present
// lists and replaces only the entries edited here, so changes stored meanwhile to other notes
// survive.
void ToolsNotesView::keepShownNote()
{
    if (typingPause)
        Ticker::instance().cancel(typingPause);
    typingPause = 0;
    if (!tab.globalData || !notesContainer)
        return;
    QStringList bodies = modelNotes();
    QStringList titles = modelTitles();
    bool changed = false;
    const int shown = activeNote - 1;
    // Unlike in saveNotes, the body counts as activeNote's, the note now on show.
    if (note && shown >= 0 && shown < noteCount && bodyText() != shownNotes.value(shown)) {
        bodies[shown] = bodyText();
        changed = true;
    }
    for (int n = 1; n <= noteCount; ++n)
        if (TextField *title = titleField(n); title && title->text() != shownTitles.value(n - 1)) {
            titles[n - 1] = title->text();
            changed = true;
        }
    // With nothing edited there is no write and no onNotesSaved call.
    if (!changed)
        return;
    tab.globalData->setNotes(bodies);
    tab.globalData->setNotesTitles(titles);
    tab.globalData->saveData();
    // Taken again from the model, so that the text just saved no longer counts as unsaved.
    shownNotes = modelNotes();
    shownTitles = modelTitles();
    if (onNotesSaved)
        onNotesSaved();
}

// An empty body is not shared, nor is a note while the share page covers it.
void ToolsNotesView::notes2Share()
{
    const QString body = bodyText();
    if (body.isEmpty() || sharePageShown())
        return;
    tab.copyAndShare(body);
}

void ToolsNotesView::notes2ShareOver()
{
    if (notes2ShareButton && !sharePageShown())
        setShown(notes2ShareButton->childByName(QStringLiteral("notes2ShareBackground")), true);
}

void ToolsNotesView::notes2ShareOut()
{
    if (notes2ShareButton)
        setShown(notes2ShareButton->childByName(QStringLiteral("notes2ShareBackground")), false);
}

void ToolsNotesView::getShareLog(const CustomEvent &event)
{
    const QString entry = event.value().toString();
    // The log takes the entry even when there is no page to show it, and hands back the entries it
    // let go.
    const QStringList dropped = shareLog.prepend(entry);
    if (!shareText)
        return;
    shareText->prepend(entry);
    // The page sheds the same entries as the log, which keeps the two in step.
    for (const QString &oldest : dropped)
        shareText->dropLast(oldest);
    if (shareScroller) {
        shareScroller->setContentHeight(shareText->textHeight() + 20);
        // The newest share is at the top: show it.
        shareScroller->strip()->setY(shareScroller->top());
    }
}
