#pragma once
#include "CrossPlatform/sensorsetup/SensorChoice.h"

#include <QWidget>

#include <vector>

class QLineEdit;
class QTreeWidgetItem;
class SensorTreeWidget;

namespace Korvel {
class IInterfaceChannel;
}

// The small frameless popup that opens at the mouse pointer over the interface drawing when more than
// one sensor fits a port: a filter line over the list of candidate sensors. Typing narrows the list to
// the names that begin with the text; a click, Return or Enter reports the chosen sensor and its
// channel and hides the popup, which then deletes itself. It only presents, filters and reports: the
// drawing decides what is offered and what the choice does. Main thread.
class AddSensorPopup : public QWidget
{
    Q_OBJECT

public:
    // The text that may begin a sensor's name before the word the user types ("Kobri Gate").
    static constexpr int NamePrefixText = 12789;
    static constexpr int ValueUnitText = 10155;

    explicit AddSensorPopup(QWidget* parent);
    // With a warning line above the filter (none for an empty text).
    AddSensorPopup(QWidget* parent, const QString& warning);
    ~AddSensorPopup() override;

    // One choice per non-zero id, paired index for index with the channels; sorted (group-5 sensors
    // last, then by name ignoring case) when asked; annotated with the channel they go to when asked.
    // The caller then calls adjustSize().
    void SetSensors(const std::vector<int>& sensorIds,
        const std::vector<Korvel::IInterfaceChannel*>& channels, bool sort, bool annotate);

    const std::vector<SensorChoice>& GetShownChoices() const { return mShownChoices; }
    SensorTreeWidget* GetTree() const { return mTree; }
    QLineEdit* GetLineEdit() const { return mLineEdit; }

    // Group-5 sensors (lower) after all others, each side by name ignoring case.
    static bool SortsBefore(bool lowerA, const SensorChoice& a, bool lowerB, const SensorChoice& b);

signals:
    void sensorSelected(int sensorId, Korvel::IInterfaceChannel* channel);

public slots:
    void updateList(const QString& text);
    void showCompletion();
    void doneCompletion();
    void updateLineEdit(QTreeWidgetItem* item, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Build(const QString& warning);
    static const SensorChoice* ChoiceOf(const QTreeWidgetItem* item);
    void Report(const SensorChoice& choice);

    QLineEdit* mLineEdit = nullptr;
    SensorTreeWidget* mTree = nullptr;
    std::vector<SensorChoice> mShownChoices;
    std::vector<SensorChoice> mAllChoices;
};
