#pragma once

#include "classes/lookup/ShareLog.h"
#include "platform/Ticker.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class CustomEvent;
class QEvent;
class QGraphicsItem;
class ScreenNotes;
class SharePage;
class Sprite;
class TextArea;
class TextField;
class ThrowScroller;

// The tools tab's Notes view: seven titled notes kept in the record, and the share
// page of the results other players shared during this run, newest first.
class ToolsNotesView : public QObject
{
    Q_OBJECT

public:
    explicit ToolsNotesView(ScreenNotes &tab);
    ~ToolsNotesView() override;

    static constexpr int noteCount = 7;
    static constexpr double typingPauseSeconds = 1.5;

    int activeNote = 1;
    int previousNote = 1;

    void loadNotesContainer();
    void noteSelectNotes();
    void noteSelectShare();
    void noteClick(int note); // btn1Click .. btn7Click
    void loadNotes();
    void saveNotes();
    // Writes what this view shows and the model does not yet hold (the body typed into
    // and any title edited), and only that, so that nothing typed is lost: run after a
    // pause in typing, when the Notes view or the tab is left, and as the app quits.
    void keepShownNote();
    // Shows what the model holds now, keeping whatever this view has typed and
    // not saved.
    void refreshNotes();
    void notes2Share();
    void notes2ShareOver();
    void notes2ShareOut();
    void getShareLog(const CustomEvent &event);
    // The pointer over the share button; the tab's scene filter hands its events on.
    void buttonHover(QGraphicsItem *watched, QEvent *event);

    // Run after this view wrote the notes, so that the other view shows them.
    std::function<void()> onNotesSaved;

    Sprite *panel() const;
    QString sharedResults() const { return shareLog.text(); }

private:
    TextField *titleField(int note) const;
    QString bodyText() const;
    QStringList modelNotes() const;
    QStringList modelTitles() const;
    bool sharePageShown() const;
    void typed();

    ScreenNotes &tab;
    QPointer<Sprite> notesContainer;
    QPointer<TextArea> note;
    QPointer<SharePage> shareText;
    QPointer<ThrowScroller> shareScroller;
    QPointer<Sprite> notes2ShareButton;
    QStringList shownNotes; // what the model held when this view last filled or
                            // saved its fields
    QStringList shownTitles;
    Ticker::Id typingPause = 0;
    ShareLog shareLog;
};
