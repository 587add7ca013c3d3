#pragma once

#include "framework/core/events/ZEventHandlerHost.h"

#include <QCheckBox>
#include <QUuid>

namespace ZData {
class IDataSource;
class ZNameChangedEventArgs;
class ZVisibilityChangedEventArgs;
} // namespace ZData

// A check box that stands for one data source: its text is one of the source's names and its mark the
// source's visibility, both following the source's events. It never changes the source; owners hear
// the user through the usual check box signals. Without a source found it is a plain check box.
// Main thread only.
class ZDataSourceAwareCheckBox : public QCheckBox, public ZEventHandlerHost
{
public:
    // Which name of the source the box shows.
    enum DataSourceNameKind : int {
        GenericTypeName = 0,
        ShortName = 1,
        LongName = 2,
        SymbolName = 3,
        MeasurementName = 4
    };

    ZDataSourceAwareCheckBox(const QString& text, bool checked, QWidget* parent = nullptr);
    // Follows the source with that EUID while keeping the given text until the source is renamed.
    ZDataSourceAwareCheckBox(const QUuid& euid, const QString& text, bool checked, QWidget* parent = nullptr);
    // Shows the source's long name and visibility; empty and unchecked when the source is not found.
    explicit ZDataSourceAwareCheckBox(const QUuid& euid, QWidget* parent = nullptr);
    ~ZDataSourceAwareCheckBox() override;

    // False, changing nothing, for the current kind.
    bool SetNameKind(int kind);
    int GetNameKind() const { return mNameKind; }
    QUuid GetEUID() const { return mEUID; }

    // The source's name of a kind; unknown kinds give the generic type name.
    static QString NameOfKind(const ZData::IDataSource& source, int kind);

private:
    ZData::IDataSource* FindSource() const;
    void Subscribe(ZData::IDataSource* source, bool subscribe);
    void OnNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args);
    void OnVisibilityChanged(ZData::IDataSource& source, ZData::ZVisibilityChangedEventArgs& args);

    QUuid mEUID;
    int mNameKind = LongName;
};
