#pragma once
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

class QRect;
class QRectF;
class QSize;
class QSizeF;
class QStringList;

// How one property of an object is shown and edited: a record of named attributes and signal and slot
// pairs, built by an object's invokable GetMetaData(propertyName) and handed on as XML text. The text
// is fixed by the first ToXml that yields valid text; later setters no longer change it. A record lives
// for one call of the metadata method, on the main thread.
class ZPropertyMetaData
{
public:
    // Nested categories are joined by this code unit in memory. It is a lone surrogate, which XML does
    // not allow, so the text carries CategoryXmlSeparator in its place and the readers turn it back.
    static constexpr char16_t CategorySeparator = 0xD83D;
    static constexpr char16_t CategoryXmlSeparator = 0xE83D;
    // The XML form of a value text, and the value text of an XML form.
    static QString EncodeForXml(QString text);
    static QString DecodeFromXml(QString text);
    // The levels of a nested category, outermost first; an empty level between two separators stays.
    static QStringList SplitCategory(const QString& category);

    explicit ZPropertyMetaData(const QString& propertyName);

    // Stores the value under the name; false, storing nothing, for a null or empty value.
    bool SetAttribute(const QString& name, const QString& value);
    QString GetAttribute(const QString& name) const { return mAttributes.value(name); }

    void SetDisplayName(const QString& text);
    void SetToolTip(const QString& text);
    void SetStatus(const QString& text);
    void SetWhatsThis(const QString& text);
    void SetCategory(const QString& text);
    // The category so far, the separator and the sub-category.
    void AppendCategory(const QString& subCategory);
    void SetStateDisplayName(const QString& text);
    void SetListDisplayName(const QString& text);
    void SetIcon(const QString& fileName);
    void SetSuffix(const QString& text);
    void SetRx(const QString& pattern);
    void SetFileDialogFilters(const QString& filters);

    void SetEnabled(bool value);
    void SetVisible(bool value);
    void SetCheckable(bool value);
    void SetIsTopLevelItem(bool value);
    void SetEnumsAsButtonGroup(bool value);
    void SetEnumsInCombo(bool value);
    void SetSplitButton(bool value);
    void SetShowDisplayName(bool value);
    void SetShowIconText(bool value);
    void SetUserControlledUndoCommand(bool value);
    void SetToolBarSeparatorBefore(bool value);
    void SetToolBarSeparatorAfter(bool value);
    void SetMenuSeparatorBefore(bool value);
    void SetMenuSeperatorAfter(bool value);
    void SetPersistMenu(bool value);
    void SetStateButtonTriggersMenu(bool value);
    // A check list whose tick of an entry puts the list away (unticking keeps it open).
    void SetListClosesOnTick(bool value);
    void SetSliderValuesAreTime(bool value);
    void SetShowSliderValue(bool value);
    void SetShowHWTriggerMeasurement(bool value);
    void SetShowUEDMeasurement(bool value);
    void SetStringAsDouble(bool value);

    // A bit mask of the views that show the property: 1 panels and dialogs, 2 tool bars, 4 menus.
    void SetFacing(int value);
    void SetLevel(int value);
    void SetPropertyGroupID(int value);
    void SetMinWidgetWidth(int pixels);
    void SetMaxWidgetWidth(int pixels);
    void SetMinWidgetHeight(int pixels);
    void SetMaxWidgetHeight(int pixels);
    void SetDecimals(int decimals);
    void SetFileDialogOptions(int options);
    // Every name followed by a tab; an empty list stores nothing.
    void SetEnumIcons(const QStringList& fileNames);

    // The range setters store what they are given and log a bound pair in the wrong order.
    void SetIntRange(int minimum, int maximum, int singleStep);
    void SetIntRangeWithStrings(
        const QString& lowerText, const QString& upperText, int minimum, int maximum, int singleStep);
    void SetDoubleRange(double minimum, double maximum, int precision, int exponent);
    void SetDoubleRangeWithStep(
        double minimum, double maximum, double singleStep, int precision, int exponent);
    void SetSizeRange(const QSize& minimum, const QSize& maximum);
    void SetSizeFRange(const QSizeF& minimum, const QSizeF& maximum, int decimals);
    void SetConstraint(const QRectF& rect, int decimals);
    void SetConstraint(const QRect& rect);

    void AddSignalSlotPair(const QString& signal, const QString& slot);

    // The record as XML text; empty, with a "Bad XML: " debug line, when it holds nothing or its text
    // does not parse (the property name is no element name, a value holds a character XML refuses).
    QString ToXml();

private:
    // ToXml's text written directly; empty when a name or text needs the stream writer.
    QString PlainXml() const;
    void SetFlag(const QString& name, bool value);
    void SetNumber(const QString& name, int value);

    QString mName;
    QList<QPair<QString, QString>> mSignalSlotPairs;
    QMap<QString, QString> mAttributes;
    QString mXml;
};
