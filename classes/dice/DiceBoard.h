#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class ScreenDice;
class Sprite;
class SwipeGuides;
class Timeline;

// The dice table of the first view's dice screen: the fourteen dice in their rows, the
// lock buttons at the rows' ends, the labels of modified throws, the die colours, and
// the natural-20 and fumble effects. Its pieces lie on the screen itself, in the per-die
// fields the screen base declares, so that the screen's throw and its stacking reach
// them; the board builds them and answers their taps and swipes.
class DiceBoard : public QObject
{
    Q_OBJECT

public:
    explicit DiceBoard(ScreenDice *screen);
    ~DiceBoard() override;

    QList<int> yCoords;
    QList<int> gyCoords;
    SwipeGuides *swipeGuides = nullptr; // the lines between the rows' swipe bands
    QHash<QString, int> lockState;      // by lock button name
    QHash<int, Sprite *> mc_d_0;        // mc_d<n>_0: the die's tinted body
    QPointer<Sprite> mc_natural20;
    QPointer<Sprite> mc_natural24;
    QPointer<Sprite> mc_fumbleSkull;
    bool diceMade = false;

    // The rows' heights and the guides between their swipe bands.
    void layRows();
    // Every die unlocked, then the locks; the dice and their labels after the first frame.
    void build();
    // The dice, their colours and their labels, once: whatever needs them first makes them.
    void makeDice();

    void loadLocks();
    void loadDice();
    void createModTextFields();
    void loadDieColors();

    // A row swipe in the "roll" view throws the row's die, and the d20's row from the
    // left also throws every locked die.
    void fnGestureDetected(const QString &direction, double startY);
    void updateDiceText(int n, bool final, double extraDelay = 0);
    void logResults(int n, double startDelay, int face);
    void showModFieldResult(int n, const QString &text);
    void rollLockedDice();

    void lockClick(const QString &name);
    void lockClickRight(const QString &name);
    void singleClick(const QString &name);
    void dieFadeOutAll();
    void d20HandleSingleClick();
    void dieFadeOut(int n);

    void showNatural20();
    void showNatural24();
    void showFumbleSkull();

    // The face each die shows now, as text.
    QString faceOf(int n) const { return faces.value(n); }

private:
    void fadeLabel(int n);
    void shrink(int n);
    void playEffect(Sprite *clip, double scale, double raise, bool fumble);
    void showNatural(const QString &className, QPointer<Sprite> &field);
    void tintBody(Sprite *body, int colourIndex);
    void playLater(const QString &sound, double delay);

    ScreenDice *screen;
    QHash<int, QString> faces;
    QList<std::shared_ptr<Timeline>> effects;
};
