/*
 * Builds the panel in which a user writes a message and names its recipient, then raises the
 * result as an event on the dialog. The panel is built when the dialog is added to the display;
 * until then its field pointers are null, and panelRemoved makes them null again. Sending passes a
 * check for blank text, raises "messageBroadcast" and slides out to the right, while cancelling
 * goes through closeDialog and raises no message.
 */
#include "classes/dice/DialogBroadcast.h"

#include "classes/shell/CustomEvent.h"
#include "classes/shell/GlobalData.h"
#include "classes/ui/ComponantDropdown.h"
#include "classes/ui/CustomCellRenderer.h"
#include "classes/ui/FieldHint.h"
#include "platform/FlatRect.h"
#include "platform/Fonts.h"
#include "platform/TextField.h"
#include "platform/Tween.h"

#include <QCursor>
#include <QPen>

#include <algorithm>

namespace {
// The drawn inset the message is typed in, in panel units.
const QRectF messageInset(30, 146, 480, 172);
}

const QString DialogBroadcast::emptyMessageHint = QStringLiteral("Type a message to send.");

DialogBroadcast::DialogBroadcast(const QString &ok, const QString &cancel, bool second)
    : PanelDialog(second), okText(ok), cancelText(cancel)
{
    outEase = Ease::BackOut;
}

// Blank lines count as rows too: the players "Bob\nAnn\n" for the user "Bob" split into "Bob",
// "Ann" and "", and give "", "Ann", "Everyone". Lines are trimmed before they are compared, the
// user's name is not, and repeated names stay repeated.
QStringList DialogBroadcast::recipientRows(const QString &playersData, const QString &userName)
{
    QStringList rows;
    bool everyone = false;
    for (const QString &line : playersData.split(u'\n')) {
        const QString name = line.trimmed();
        if (name == QLatin1String("Everyone"))
            everyone = true;
        if (name != userName)
            rows << name;
    }
    if (!everyone)
        rows << QStringLiteral("Everyone");
    std::stable_sort(rows.begin(), rows.end()); // by UTF-16 code unit: "" < "A" < "a"
    return rows;
}

double DialogBroadcast::slideSeconds() const
{
    return speedDuration(0.7, 0.5);
}

void DialogBroadcast::addedToDisplay()
{
    showVeil();

    Sprite *screenBroadcast = makePanel(QStringLiteral("MessageBroadcast"));
    button(
        QStringLiteral("btn_OK"), okText, [this] { messageBroadcastOK(); }, Key::Enter);
    button(
        QStringLiteral("btn_cancel"), cancelText, [this] { messageBroadcastCancel(); }, Key::Escape);
    txtBroadcast = screenBroadcast->child<TextField>(QStringLiteral("txtBroadcast"));
    // A panel drawing without this field gets a new one, so the lines below can use the pointer
    // unchecked.
    if (!txtBroadcast) {
        txtBroadcast = new TextField;
        screenBroadcast->addChild(txtBroadcast);
    }
    txtBroadcast->setMultiline(true);
    txtBroadcast->setEditable(true);
    txtBroadcast->setText(QString());
    // The field is as tall as its text, but the whole inset is the box the user sees: a
    // press anywhere in it puts the caret in the field.
    auto *messageBox = new Sprite;
    messageBox->setName(QStringLiteral("messageBox"));
    auto *area = new FlatRect(messageInset);
    area->setPen(Qt::NoPen);
    area->setBrush(Qt::NoBrush);
    messageBox->addChild(area);
    screenBroadcast->addChild(messageBox);
    // Half a step below the text field, so a press on the text itself reaches the field and the
    // box takes the presses around it.
    messageBox->setZValue(txtBroadcast->zValue() - 0.5);
    messageBox->setClickable(true);
    messageBox->setCursor(Qt::IBeamCursor);
    connect(messageBox, &Sprite::clicked, this, [this] {
        if (txtBroadcast)
            txtBroadcast->setFocus();
    });
    emptyHint = new TextField;
    emptyHint->setName(QStringLiteral("messageHint"));
    emptyHint->setFont(Fonts::text, 18);
    emptyHint->setColor(QColor(0xf2d27c));
    emptyHint->setBoxWidth(messageInset.width() - 28);
    emptyHint->setPos(messageInset.left() + 14, messageInset.bottom() - 30);
    emptyHint->setAlpha(0);
    screenBroadcast->addChild(emptyHint);
    // A running tween is stopped first, or it would go on setting the alpha after the hint is
    // hidden. With the hint as the connection's context, the connection ends when the hint is
    // destroyed.
    connect(txtBroadcast, &TextField::textEdited, emptyHint, [hint = emptyHint] {
        Tween::killTweensOf(hint);
        hint->setAlpha(0);
    });

    cb = new ComponantDropdown(Fonts::display, 20);
    cb->renderer()->setScale(scaleFactor);
    cb->setSize(400, 35);
    cb->setEditable(true);
    cb->setRowCount(10);
    cb->setRowHeight(40 * scaleFactor);
    screenBroadcast->addChild(cb);
    cb->setPos(105, 90);
    const QString players = model().getPlayersData();
    const QString user = model().optionsUserName;
    for (const QString &row : recipientRows(players, user))
        cb->addItem({{QStringLiteral("label"), row}});
    cb->sortOn(QStringLiteral("label"));
    cb->setValue(QString());

    placeCentred(-180 * scaleFactor);
    slideIn(slideSeconds(), -currentStageWidth);
    txtBroadcast->setFocus();
}

// The trimmed text serves the blank test alone; what is sent keeps its spaces and line breaks.
// Once the dialog is closing, a further tap or Enter sends nothing.
void DialogBroadcast::messageBroadcastOK()
{
    if (isClosing())
        return;
    // A blank message would reach the table as the user's name alone: nothing goes out,
    // and the dialog stays for the message to be typed.
    if (txtBroadcast->text().trimmed().isEmpty()) {
        FieldHint::flash(emptyHint, emptyMessageHint);
        txtBroadcast->setFocus();
        return;
    }
    QVariantMap payload = CustomEvent::payload(QStringLiteral("confirm"), txtBroadcast->text());
    payload.insert(QStringLiteral("messageTarget"), cb->value());
    dispatchEvent(CustomEvent(QStringLiteral("messageBroadcast"), payload));
    // A message that went leaves to the right.
    slideOut(currentStageWidth, slideSeconds(), Ease::BackOut);
}

void DialogBroadcast::messageBroadcastCancel()
{
    closeDialog();
}

// These objects sit on the panel and go with it, so the pointers are cleared; the click handler of
// the message box tests txtBroadcast for this reason.
void DialogBroadcast::panelRemoved()
{
    cb = nullptr;
    txtBroadcast = nullptr;
    emptyHint = nullptr;
}
