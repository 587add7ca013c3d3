#pragma once
#include <QObject>
#include <QString>

class QGridLayout;
class QLabel;
class ZNumberEdit;

// One row of the heating profile's parameter grid: a caption over columns 0 and 1, an integer or
// decimal edit in column 2 and the unit in column 3. An accepted edit within the allowed range
// emits parameterChanged; one outside is set to the bound it crossed and warned about through the
// user asker, and emits nothing. Setting a value never emits. Main thread only.
class MeltTempParameterWidget : public QObject
{
    Q_OBJECT

public:
    MeltTempParameterWidget(QGridLayout* grid, int row, const QString& caption, bool decimal, int unitId,
        double lowest, double highest, QObject* parent);
    ~MeltTempParameterWidget() override;

    void SetVisible(bool visible);
    bool IsVisible() const;
    void SetEditEnabled(bool enabled);
    // Writes the edit's text; whole numbers for an integer row.
    void SetValue(double value);
    // A number text shown as it is.
    void SetText(const QString& text);
    QString GetText() const;
    int GetIntValue() const;
    ZNumberEdit* GetEdit() const { return mEdit; }
    QString GetCaption() const;

signals:
    void parameterChanged();

public slots:
    void SlotEditAccepted();

private:
    QString BoundText(double bound) const;

    QLabel* mCaption = nullptr;
    ZNumberEdit* mEdit = nullptr;
    QLabel* mUnit = nullptr;
    const bool mDecimal;
    const double mLowest;
    const double mHighest;
};
