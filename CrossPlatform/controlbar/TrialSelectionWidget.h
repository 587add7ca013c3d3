#pragma once
#include "CrossPlatform/controlbar/TrialFilterRecord.h"

#include <QMap>
#include <QTreeWidget>
#include <QVector>

#include <cstdint>

class TrialSelectionWidgetItem;
namespace ZData {
class IDataMeasurement;
}

// The trial parameters of the experiment as rows, each with the distinct values its trials take as
// checkable child rows; every row keeps its trial filter record under Qt::UserRole. Built once from
// the experiment as it is when the widget is made. Main thread only.
class TrialSelectionWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TrialSelectionWidget(QWidget* parent = nullptr);

signals:
    void DataSelectionsChanged(TrialSelectionWidgetItem* item, bool dataSelected);

public slots:
    void onTrialParameterCheckStateChanged(TrialSelectionWidgetItem* item, bool selected);
    void onTrialParameterValueCheckStateChanged(TrialSelectionWidgetItem* item, bool selected);
    void OnSelectAll();
    void OnDeselectAll();

private:
    void BuildTree();
    // The trials of each distinct non-empty value of the measurement, by value text.
    static QMap<QString, TrialFilterRecord> GroupTrialsByValue(
        ZData::IDataMeasurement& measurement, const QUuid& parameterId, const QVector<uint32_t>& trials);
    void SetAllCheckable(Qt::CheckState state);

    bool mBulkChange = false;
};
