#pragma once

#include "classes/lookup/TableRows.h"

#include <QList>
#include <QPair>
#include <QtGlobal>

// Dice for the table rules: hands out scripted faces in order and keeps every range
// asked for, so a test sees exactly which dice were rolled. Running dry, or a face
// outside the range asked, fails the test.
struct ScriptedDice
{
    QList<int> faces;
    QList<QPair<int, int>> asked;
    TableRows::Draw draw()
    {
        return [this](int lo, int hi) {
            asked.append({lo, hi});
            if (faces.isEmpty())
                qFatal("scripted dice ran dry");
            const int f = faces.takeFirst();
            if (f < lo || f > hi)
                qFatal("scripted face %d outside %d..%d", f, lo, hi);
            return f;
        };
    }
};
