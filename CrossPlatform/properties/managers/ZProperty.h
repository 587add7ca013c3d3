#pragma once
#include "CrossPlatform/properties/kit/QtIconMap.h"
#include "CrossPlatform/properties/kit/QtProperty.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QRegularExpression>
#include <QStringList>
#include <QVariant>

class QObject;
class ZPropertyManagerBase;

// The property item of the program's managers: a kit item that keeps what an object's metadata said
// about the property (attributes by name, a few of them also as members, enumeration names and icons,
// the editor's signal and slot pairs to the object) and what the object controller records in it (the
// values-differ mark, the value and the value type the item was made with). The controller reads and
// writes the public members directly. Owned by its manager; main thread.
class ZProperty : public QtProperty
{
public:
    explicit ZProperty(ZPropertyManagerBase* manager);

    // "enumNames" and "flagNames" replace the names, "enumIcons" the icons; every other name is kept
    // among the attributes.
    void SetAttribute(const QString& name, const QVariant& value);
    // The attribute, an invalid variant when there is none.
    QVariant GetAttribute(const QString& name) const { return mAttributeValues.value(name); }

    void SetCategory(const QString& category);
    void SetCheckable(bool checkable);
    void SetUserControlledUndoCommand(bool userControlled);
    void SetFacing(int facing);
    void SetLevel(int level);
    void SetIcon(const QIcon& icon);
    void SetEnabled(bool enabled);
    void SetToolTip(const QString& text);
    void SetStatusTip(const QString& text);
    void SetWhatsThis(const QString& text);
    void SetFileDialogOptions(int options) { mFileDialogOptions = options; }
    int GetFileDialogOptions() const { return mFileDialogOptions; }
    void SetFileDialogFilters(const QString& filters);
    QString GetFileDialogFilters() const;

    // Switches kept as attributes; a missing or unconvertible one reads false.
    void SetShowUEDMeasurement(bool on);
    bool GetShowUEDMeasurement() const;
    void SetShowHWTriggerMeasurement(bool on);
    bool GetShowHWTriggerMeasurement() const;
    void SetStateButtonTriggersMenu(bool on);
    bool GetStateButtonTriggersMenu() const;
    void SetListClosesOnTick(bool on);
    bool GetListClosesOnTick() const;
    void SetShowDisplayName(bool on);
    bool GetShowDisplayName() const;
    void SetMenuSeperatorAfter(bool on);
    bool GetMenuSeperatorAfter() const;
    void SetMenuSeparatorBefore(bool on);
    bool GetMenuSeparatorBefore() const;
    void SetShowSliderValue(bool on);
    bool GetShowSliderValue() const;
    void SetSliderValuesAreTime(bool on);
    bool GetSliderValuesAreTime() const;
    void SetToolBarSeparatorAfter(bool on);
    bool GetToolBarSeparatorAfter() const;
    void SetToolBarSeparatorBefore(bool on);
    bool GetToolBarSeparatorBefore() const;

    // Editor sizes kept as decimal text; a missing one reads -1.
    void SetMaxWidgetHeight(int pixels);
    int GetMaxWidgetHeight() const;
    void SetMaxWidgetWidth(int pixels);
    int GetMaxWidgetWidth() const;
    void SetMinWidgetHeight(int pixels);
    int GetMinWidgetHeight() const;
    void SetMinWidgetWidth(int pixels);
    int GetMinWidgetWidth() const;

    // New names reset the recorded value to the first entry (0), or to none (-1) for no names.
    void SetEnumNames(const QStringList& names);
    void SetFlagNames(const QStringList& names);
    // Icons at the names' positions, from the image folder; a missing image gives an empty icon.
    void SetEnumIconNames(const QStringList& names);
    void SetEnumIcons(const QtIconMap& icons);

    // The input pattern, kept by a string manager; another manager keeps none.
    void SetRegExp(const QRegularExpression& pattern);
    QRegularExpression GetRegExp() const;

    // Marks the item and all its sub-items; the browsers hear of each change.
    void SetValuesDiffer(bool differ);

    void AddSignalSlotPair(const QString& signal, const QString& slot);
    // Connects the editor's signal of each pair to the object's slot; a pair Qt cannot connect is skipped.
    void ConnectEditorToObject(QObject* object, QObject* editor) const;

    QString mCategory;
    int mPropertyGroupId = -1;
    int mFacing = 0;
    int mLevel = 0;
    QIcon mIcon;
    bool mUserControlledUndoCommand = false;
    bool mCheckable = false;
    bool mIsTopLevelItem = false;
    QVariant mPropertyValue;
    int mPropertyUserType = 0;
    int mFileDialogOptions = 0;
    bool mValuesDiffer = false;
    QString mStateDisplayName;
    QString mListDisplayName;
    QStringList mEnumNames;
    QStringList mFlagNames;
    QStringList mEnumIconNames;
    QtIconMap mEnumIcons;
    QList<QPair<QString, QString>> mEditorSignalSlotPairs;
    QMap<QString, QVariant> mAttributeValues;
    // The metadata text last applied to this item: the same text again changes nothing.
    QString mAppliedMetaData;

private:
    bool GetSwitch(const QString& name) const;
    void SetSize(const QString& name, int pixels);
    int GetSize(const QString& name) const;
    // Stores new names and resets the recorded value; false when the names are those stored.
    bool ReplaceNames(QStringList& stored, const QStringList& names);
};
