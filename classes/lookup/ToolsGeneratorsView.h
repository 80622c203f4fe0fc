#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class ComponantThrowList;
class ComponantThrowText;
class CustomEvent;
class ScreenNotes;
class Sprite;

// The tools tab's Generators view: the list of generators, each row making a fresh
// result in a panel that slides in with "copy/share", "email", "ok" and "re-roll".
// Its pieces lie on the tab, which slides them in and out with its other views.
class ToolsGeneratorsView : public QObject
{
    Q_OBJECT

public:
    explicit ToolsGeneratorsView(ScreenNotes &tab);

    bool generatorLock = false;
    bool generatorReroll = false;
    int lastGeneratorListClicked = 0;
    QString generateResultsText;
    QString emailSubject;
    int resultsTextSize = 26;
    double textHeight = 655;
    double textY = 28;

    void build();
    void listGeneratorClick(const CustomEvent &event);

    Sprite *container() const;
    ComponantThrowList *list() const;
    Sprite *resultsPanel() const;
    ComponantThrowText *resultsText() const;

private:
    void listGeneratorClickProcess();
    void showGeneratorResults(const QString &text, int row);
    ComponantThrowText *makeResultText(const QString &text);
    void generatorAnimationComplete() { generatorLock = false; }
    void hideGeneratorText();
    void rerollGeneratorText();
    void copyGeneratorText();
    void emailGeneratorText();
    double panelOffX(double extra = 0) const;

    ScreenNotes &tab;
    QPointer<Sprite> generatorScreen;
    QPointer<ComponantThrowList> generatorList;
    QPointer<Sprite> generatorResults;
    QPointer<ComponantThrowText> generatorText;
};
