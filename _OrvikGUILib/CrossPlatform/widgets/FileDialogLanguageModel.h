#pragma once
#include <QIdentityProxyModel>
#include <QLocale>

// The file dialog's list as the program's language writes it: Qt's file list writes sizes and dates in
// the language of the computer's own settings, whatever language the program runs in. Owned by the
// dialog it is set on; main thread only.
class FileDialogLanguageModel : public QIdentityProxyModel
{
public:
    FileDialogLanguageModel(const QLocale& locale, QObject* parent);

    QVariant data(const QModelIndex& index, int role) const override;

    // Columns of Qt's file list.
    static constexpr int SizeColumn = 1;
    static constexpr int DateColumn = 3;

private:
    QLocale mLocale;
};
