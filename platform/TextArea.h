#pragma once

#include "platform/Sprite.h"

#include <QColor>
#include <QEvent>
#include <QSizeF>
#include <QString>

class QGraphicsProxyWidget;
class QMouseEvent;
class QPlainTextEdit;

// A multi-line text box of fixed size that scrolls what does not fit (by the wheel, by a
// drag up or down, and with the caret): for long texts the user edits (campaign texts of
// many thousand characters). The text is always plain: it is never read as markup. Line
// breaks read back as "\n".
class TextArea : public Sprite
{
    Q_OBJECT

public:
    explicit TextArea(QGraphicsItem *parent = nullptr);

    void setSize(double width, double height);
    void setFont(const QString &family, double pixelSize);
    void setColor(const QColor &color);
    void setEditable(bool on);
    bool isEditable() const;

    void setText(const QString &plain);
    QString text() const;
    // Puts the keyboard focus into the box.
    void setFocus();
    QPlainTextEdit *editor() const { return edit; }

    QRectF boundingRect() const override;

signals:
    void focusIn();
    void textEdited();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPlainTextEdit *edit;
    QGraphicsProxyWidget *proxy;
    void applyStyle();
    bool dragScroll(QMouseEvent *event, QEvent::Type type);
    QSizeF boxSize{200, 100};
    QColor textColour{0xff, 0xf1, 0xc4};
    bool settingText = false;
    double dragStartY = 0;
    int dragStartValue = 0;
    bool dragScrolls = false;
};
