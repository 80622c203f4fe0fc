#pragma once

#include "classes/ui/DialogConfirm.h"

// A question with three answers, always over the first view: OK gives 1, cancel 0 and
// the third button 2. Its slides take their own speed, not the speed setting.
class DialogConfirmThree : public DialogConfirm
{
    Q_OBJECT

public:
    explicit DialogConfirmThree(const QString &eventTitle, const QString &question = QStringLiteral("Are you sure?"),
                                const QString &okText = QStringLiteral("OK"),
                                const QString &cancelText = QStringLiteral("cancel"),
                                const QString &thirdText = QStringLiteral("something"), double speed = 0.5);

protected:
    double slideSeconds() const override { return speed; }
    // Comes in from and leaves to the first view's right edge.
    double offStageX() const override { return currentStageWidth; }
    // Centred on one view width from the stage's left edge; the edge bar is not added.
    double viewLeft() const override { return 0; }
    QString panelClass() const override { return QStringLiteral("ConfirmationThreeDialog"); }
    void labelPanel() override;

private:
    QString thirdText;
    double speed;
};
