/*
 * Sits between the file system model and the view and rewrites only the display text of the size
 * and date columns. Other roles and columns, and other source models, pass through unchanged.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/FileDialogLanguageModel.h"

#include <QFileSystemModel>

FileDialogLanguageModel::FileDialogLanguageModel(const QLocale& locale, QObject* parent)
    : QIdentityProxyModel(parent)
    , mLocale(locale)
{
}

QVariant FileDialogLanguageModel::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid()
        || (index.column() != SizeColumn && index.column() != DateColumn))
        return QIdentityProxyModel::data(index, role);
    // The file system model understands only its own indexes, so the proxy's index is translated
    // before it is asked.
    const QModelIndex source = mapToSource(index);
    // Folders have no size in the list; a drive's entry keeps what Qt writes.
    if (index.column() == SizeColumn)
        return files->isDir(source) ? QIdentityProxyModel::data(index, role)
                                    : QVariant(mLocale.formattedDataSize(files->size(source)));
    // A file without a valid time falls back to the source model's text.
    const QDateTime modified = files->lastModified(source);
    return modified.isValid() ? QVariant(mLocale.toString(modified, QLocale::ShortFormat))
                              : QIdentityProxyModel::data(index, role);
}
