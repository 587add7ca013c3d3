#pragma once
#include <QString>
#include <QUuid>
#include <QVector>

#include <cstdint>

namespace Korvel {
class ISensor;
}

// The edits of an existing timer sensor collected before they are pushed: measurements shown or
// hidden, constants changed and a new name. Main thread.
class TimerSettingsChanges
{
public:
    struct Visibility
    {
        QUuid source;
        bool visible = false;
    };
    struct Constant
    {
        int32_t id = 0;
        double value = 0.0;
    };

    void AddVisibility(const QUuid& source, bool visible) { mVisibility.append({ source, visible }); }
    void AddConstant(int32_t id, double value) { mConstants.append({ id, value }); }
    void SetNewName(const QString& name) { mNewName = name; }

    const QVector<Visibility>& GetVisibilityChanges() const { return mVisibility; }
    const QVector<Constant>& GetConstantChanges() const { return mConstants; }
    const QString& GetNewName() const { return mNewName; }
    int CountChanges() const { return mVisibility.size() + mConstants.size() + (mNewName.isEmpty() ? 0 : 1); }

    // Pushes the visibility changes, then the constant changes, then the rename, inside one undo macro
    // (text 17051) when there is more than one.
    void Apply(Korvel::ISensor* sensor) const;

private:
    QVector<Visibility> mVisibility;
    QVector<Constant> mConstants;
    QString mNewName;
};
