#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class ComponantButtonArray;
class ComponantThrowList;
class CustomEvent;
class ScreenNotes;
class Sprite;
class SubDialogResults;

// The tools tab's Reference view: category buttons over the sorted titles of that
// category's rules notes; a title opens a pager over every note. The notes file is
// read afresh for every list and every pager.
class ToolsReferenceView : public QObject
{
    Q_OBJECT

public:
    explicit ToolsReferenceView(ScreenNotes &tab);

    QString currentValue = QStringLiteral("combat");
    QStringList referenceArray;
    bool resultsActive = false;
    double resultsSwipeSize = 100;

    // The list's container first and the category buttons later, so that the buttons
    // lie over the Notes panel built in between.
    void buildList();
    void buildCategories();

    void referenceCategoryClick(const CustomEvent &event);
    void listReferenceClick(const CustomEvent &event);
    void unBlur(const CustomEvent &event);
    void fnGestureDetected(const QString &direction, double startY);

    ComponantButtonArray *categoryButtons() const;
    ComponantThrowList *list() const;
    Sprite *listContainer() const;
    SubDialogResults *pager() const;

private:
    void loadReferenceList();
    void updateReferenceList(const QString &xmlText);
    void loadResults(const QString &name);
    void referenceShow(const QString &xmlText, const QString &name);
    void showResults(int index);

    ScreenNotes &tab;
    QPointer<ComponantButtonArray> referenceCategories;
    QPointer<Sprite> referenceContainer;
    QPointer<ComponantThrowList> referenceList;
    QPointer<SubDialogResults> resultsScreen;
    QStringList resultPages; // the pager's pages; it empties them when it closes
};
