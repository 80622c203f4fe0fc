/*
 * Runs the life of a dialog whose panel and extra pieces lie on the stage. A subclass makes the
 * panel, adds and places the pieces and wires the buttons, then calls slideIn(), which shows them
 * and registers the keys. closeDialog() sends them back through slideOut(), and the end of the
 * panel's tween calls deletePanel(), which discards them and lets the dialog go. The closing flag,
 * set once, stops buttons and a second closeDialog().
 */
#include "classes/ui/PanelDialog.h"

#include "classes/shell/UiArt.h"
#include "classes/ui/ComponantScreenShade.h"
#include "platform/DialogKeys.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Tween.h"

#include <QRegularExpression>

#include <algorithm>

PanelDialog::PanelDialog(bool second) : secondScreen(second)
{
}

PanelDialog::~PanelDialog()
{
    // The pieces lie on the stage, not under the dialog.
    for (Sprite *piece : pieces())
        delete piece;
}

QList<Sprite *> PanelDialog::pieces() const
{
    QList<Sprite *> all;
    for (const QPointer<Sprite> &piece : otherPieces)
        if (piece)
            all << piece.data();
    // The panel comes last, so slideIn() stacks it above the other pieces.
    if (dialogPanel)
        all << dialogPanel.data();
    return all;
}

Sprite *PanelDialog::makePanel(const QString &className)
{
    dialogPanel = UiArt::make(className);
    return dialogPanel;
}

void PanelDialog::addPiece(Sprite *piece)
{
    otherPieces << piece;
}

void PanelDialog::showVeil(double alpha, double speed, bool overSecondView)
{
    oneViewShade = new ComponantScreenShade(QStringLiteral("black"), alpha, speed, overSecondView);
    addChild(oneViewShade);
}

double PanelDialog::viewLeft() const
{
    return Screen::viewLeft(secondScreen);
}

double PanelDialog::offStageX() const
{
    // With a stage width of 500 this is -500 for the first screen and 1000 for the second, so each
    // goes out on its own side.
    return secondScreen ? 2 * currentStageWidth : -currentStageWidth;
}

void PanelDialog::placeCentred(double dy)
{
    scaleResource(dialogPanel);
    centerObject(dialogPanel, QStringLiteral("hv"), viewLeft(), dy);
}

void PanelDialog::onKeys(Action cancel, Action confirm)
{
    escapeAction = std::move(cancel);
    enterAction = std::move(confirm);
}

void PanelDialog::slideIn(double seconds, double fromX, double delay)
{
    inSeconds = seconds;
    cameFromX = fromX;
    const double restX = dialogPanel->x();
    Stage *stage = stageOf();
    for (Sprite *piece : pieces()) {
        if (stage)
            stage->addOnTop(piece);
        TweenVars in;
        in.x = piece->x();
        in.ease = Ease::BackOut;
        in.delay = delay;
        // Keeps each piece's distance from the panel. With the panel resting at 100, a backdrop at
        // 0 and fromX -300, they start at -300 and -400 and both travel 400. The target in.x has
        // to be read before this line moves the piece.
        piece->setX(piece->x() - restX + fromX);
        Tween::to(piece, seconds, in);
    }
    // Escape closes the dialog unless an action was set, so button() and onKeys() belong before
    // slideIn().
    DialogKeys::open(
        this, escapeAction ? escapeAction : [this] { closeDialog(); }, enterAction);
}

// True only for the first call, which lets closeDialog() ignore repeats.
bool PanelDialog::startClosing()
{
    if (closing)
        return false;
    closing = true;
    DialogKeys::close(this);
    return true;
}

void PanelDialog::slideOut(double toX, double seconds, Ease ease)
{
    startClosing();
    if (oneViewShade)
        oneViewShade->removeShadeScreen();
    else
        removeShadeScreen();
    // With no panel there is no tween to wait for, so the cleanup runs at once.
    if (!dialogPanel) {
        deletePanel();
        return;
    }
    QPointer<PanelDialog> self(this);
    const double panelX = dialogPanel->x();
    for (Sprite *piece : pieces()) {
        // A slide in still waiting on its delay must not start after this.
        Tween::killTweensOf(piece);
        TweenVars out;
        out.x = toX + piece->x() - panelX;
        out.ease = ease;
        // Only the panel's tween ends the dialog, so the cleanup is started once however many
        // pieces there are. The QPointer covers a dialog destroyed before the tween ends.
        if (piece == dialogPanel)
            out.onComplete = [self] {
                if (self)
                    self->deletePanel();
            };
        Tween::to(piece, seconds, out);
    }
}

void PanelDialog::closeDialog()
{
    if (startClosing())
        slideOut(cameFromX, inSeconds, outEase);
}

namespace {
// Taps on a piece that is leaving reach the dialog no more.
void disconnectTree(QGraphicsItem *item, QObject *receiver)
{
    if (QGraphicsObject *object = item->toGraphicsObject())
        QObject::disconnect(object, nullptr, receiver, nullptr);
    for (QGraphicsItem *child : item->childItems())
        disconnectTree(child, receiver);
}
}

void PanelDialog::deletePanel()
{
    if (removed)
        return;
    removed = true;
    closing = true;
    DialogKeys::close(this);
    // Taken before the members are cleared, because pieces() reads them.
    const QList<Sprite *> shown = pieces();
    dialogPanel = nullptr;
    otherPieces.clear();
    for (Sprite *piece : shown) {
        disconnectTree(piece, this);
        discard(piece);
    }
    panelRemoved();
    deleteWhenClosed();
}

Sprite *PanelDialog::button(const QString &name, const QString &label, Action onTap, Key key)
{
    // The check sits inside the stored action, so a key press is stopped during closing just as a
    // tap is.
    Action tap = [this, onTap = std::move(onTap)] {
        if (!closing)
            onTap();
    };
    if (key == Key::Escape)
        escapeAction = tap;
    else if (key == Key::Enter)
        enterAction = tap;
    return wireButton(dialogPanel, name, label, std::move(tap));
}

namespace {
const QChar ellipsis(0x2026);

// The text cut to its first `length` characters, back to the end of a word, with the
// ellipsis after it.
QString cutAt(const QString &text, qsizetype length)
{
    QString head = text.left(length);
    const qsizetype blank = head.lastIndexOf(QRegularExpression(QStringLiteral("\\s")));
    // "roll the dice" cut at 10 is "roll the d", which goes back to "roll the" before the
    // ellipsis. A first word longer than the cut has no blank and is split.
    if (length < text.size() && blank > 0)
        head.truncate(blank);
    return head.trimmed() + ellipsis;
}
}

void PanelDialog::fitTextAbove(TextField *field, double top, double bottom, int smallestSize)
{
    if (!field)
        return;
    const double room = bottom - top;
    const QFont font = field->font();
    for (int size = font.pixelSize(); field->textHeight() > room && size > smallestSize;)
        field->setFont(font.family(), --size, font.bold());

    if (field->textHeight() > room) {
        // The longest cut that still fits: a text too long to read at the smallest size
        // is shown up to where it fits rather than run under the buttons.
        const QString whole = field->text();
        qsizetype fits = 0;
        qsizetype over = whole.size();
        // Halves the range between a length taken to fit and one known to be too tall; 0 is taken
        // to fit without being measured.
        while (over - fits > 1) {
            const qsizetype mid = fits + (over - fits) / 2;
            field->setText(cutAt(whole, mid));
            if (field->textHeight() <= room)
                fits = mid;
            else
                over = mid;
        }
        // The last length tried may have been too tall, so the best one is set again.
        field->setText(cutAt(whole, fits));
    }
    // With top 100, bottom 300, y 200 and a height of 150 the field would end at 350, so it moves
    // up to 150.
    if (field->y() + field->textHeight() > bottom)
        field->setY(std::max(top, bottom - field->textHeight()));
}
