#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZLineEdit.h"

class QCompleter;
class QUuid;

// The one-line editor of a measurement's unit: a completer offers every unit name of the datasheet
// catalog, "&" keywords turn into unit symbols and Greek letters, and acceptance resolves the text to a
// catalog unit or a custom one. The calculator table's delegate creates one per cell edit and reads the
// result from the public members. Main thread only.
class VNUnitEdit : public ZLineEdit
{
    Q_OBJECT

public:
    // Measurement type of a unit the catalog does not know.
    static constexpr int CustomMeasurementType = 1000;

    explicit VNUnitEdit(QWidget* parent = nullptr);

    // Fills the edit from a live data source; a null EUID or one of no live source clears the unit
    // and the accepted text and leaves the shown text.
    void SetDataSource(const QUuid& dataSourceId);

    // Acceptance hands the focus back to the parent widget.
    bool mReturnFocusToParent = false;
    // The text at the last acceptance or fill, and what it resolved to: unit type 0 no unit, -1 a unit
    // the catalog does not know (measurement type CustomMeasurementType), else the catalog's unit code
    // with its measurement type.
    QString mAcceptedText;
    int mUnitType = 0;
    int mMeasurementType = 0;

signals:
    void UnitEditingComplete(bool changed);

public slots:
    void SlotEditAccepted();
    void SlotEditRefused();
    void SlotTextEdited(const QString& text);

private:
    bool ReplaceUnitKeyword(const QString& text, int ampersandAt);
    bool ReplaceGreekLetter(const QString& text, int ampersandAt);
    void Replace(int ampersandAt, int keywordLength, const QString& replacement);

    bool mReplacing = false;
};

// A completer over every unit name of the catalog in name order, matching in any capitalisation.
QCompleter* CreateUnitCompleter(QObject* parent);
