#include "CrossPlatform/app/MainWindow.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/ApplicationTexts.h"
#include "framework/core/language/ZResourceManager.h"

#include <QClipboard>
#include <QDebug>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalMapper>
#include <QTextDocument>
#include <QTextEdit>

namespace {

constexpr int UndoTextId = 10440;
constexpr int RedoTextId = 10441;
constexpr int CutTextId = 10442;
constexpr int CopyTextId = 10443;
constexpr int PasteTextId = 10444;
constexpr int SelectAllTextId = 10446;
constexpr int SymbolsTextId = 10074;
constexpr int SuperscriptsTextId = 10075;
constexpr int SubscriptsTextId = 10076;
constexpr int GreekCapitalsTextId = 10078;
constexpr int GreekSmallTextId = 10079;

bool ClipboardHasText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

QString GreekLetters(char16_t first, char16_t last, char16_t skipped)
{
    QString letters;
    for (char16_t code = first; code <= last; ++code) {
        if (code != skipped)
            letters.append(QChar(code));
    }
    return letters;
}

// The entry's text carries the shortcut for show only: the editor itself owns the keys.
QString EntryText(int textId, QKeySequence::StandardKey key)
{
    return ZResourceManager::GetString(textId) + QLatin1Char('\t')
        + QKeySequence(key).toString(QKeySequence::NativeText);
}

void AddWidgetEntry(QMenu* menu, QObject* widget, int textId, QKeySequence::StandardKey key,
    const QString& iconName, const char* slot, bool enabled)
{
    QAction* action = menu->addAction(EntryText(textId, key));
    if (!iconName.isEmpty())
        action->setIcon(ZImageIcon::Load(iconName));
    action->setEnabled(enabled);
    if (widget == nullptr)
        return;
    QObject::connect(action, &QAction::triggered, widget, [widget, slot] {
        if (!QMetaObject::invokeMethod(widget, slot))
            qWarning().noquote() << QStringLiteral("MainWindow - %1 has no %2().")
                                        .arg(QString::fromLatin1(widget->metaObject()->className()),
                                            QString::fromLatin1(slot));
    });
}

} // namespace

void MainWindow::BuildEditContextMenu(
    QObject* widget, QMenu* menu, bool undo, bool redo, bool selection, bool paste, bool notEmpty)
{
    if (menu == nullptr)
        return;
    menu->clear();
    ZUndoStack* stack = ZUndoStack::Instance();
    const struct
    {
        int mTextId;
        QKeySequence::StandardKey mKey;
        const char* mIcon;
        void (ZUndoStack::*mSlot)();
        bool mEnabled;
    } stackEntries[] = {
        { UndoTextId, QKeySequence::Undo, "edit_Undo.ico", &ZUndoStack::Undo, undo },
        { RedoTextId, QKeySequence::Redo, "edit_Redo.ico", &ZUndoStack::Redo, redo },
    };
    for (const auto& entry : stackEntries) {
        QAction* action = menu->addAction(
            ZImageIcon::Load(QString::fromLatin1(entry.mIcon)), EntryText(entry.mTextId, entry.mKey));
        action->setEnabled(entry.mEnabled);
        if (stack != nullptr)
            connect(action, &QAction::triggered, stack, entry.mSlot);
    }
    menu->addSeparator();
    AddWidgetEntry(
        menu, widget, CutTextId, QKeySequence::Cut, QStringLiteral("edit_Cut.ico"), "cut", selection);
    AddWidgetEntry(
        menu, widget, CopyTextId, QKeySequence::Copy, QStringLiteral("edit_Copy.ico"), "copy", selection);
    AddWidgetEntry(
        menu, widget, PasteTextId, QKeySequence::Paste, QStringLiteral("edit_Paste.ico"), "paste", paste);
    menu->addSeparator();
    AddWidgetEntry(menu, widget, SelectAllTextId, QKeySequence::SelectAll, QString(), "selectAll", notEmpty);
}

void MainWindow::AddCharacterMenus(QMenu* menu, QSignalMapper* mapper)
{
    if (menu == nullptr || mapper == nullptr)
        return;
    const struct
    {
        int mTextId;
        const char* mObjectName;
        QString mCharacters;
    } submenus[] = {
        { SuperscriptsTextId, "SuperSubscriptMenu", SuperscriptCharacters },
        { SubscriptsTextId, "SuperSubscriptMenu", SubscriptCharacters },
        { GreekCapitalsTextId, nullptr, GreekLetters(0x0391, 0x03A9, 0x03A2) },
        { GreekSmallTextId, nullptr, GreekLetters(0x03B1, 0x03C9, 0) },
        { SymbolsTextId, nullptr, SymbolCharacters },
    };
    menu->addSeparator();
    for (const auto& submenuEntry : submenus) {
        QMenu* submenu = menu->addMenu(ZResourceManager::GetString(submenuEntry.mTextId));
        if (submenuEntry.mObjectName != nullptr)
            submenu->setObjectName(QString::fromLatin1(submenuEntry.mObjectName));
        for (const QChar character : submenuEntry.mCharacters) {
            QAction* action = submenu->addAction(QString(character));
            connect(action, &QAction::triggered, mapper, qOverload<>(&QSignalMapper::map));
            mapper->setMapping(action, character.unicode());
        }
    }
}

void MainWindow::BuildTextItemContextMenu(QGraphicsTextItem* item, QMenu* menu, QSignalMapper* mapper)
{
    if (item == nullptr || menu == nullptr || mapper == nullptr || item->document() == nullptr)
        return;
    const QTextDocument* document = item->document();
    BuildEditContextMenu(item, menu, document->isUndoAvailable(), document->isRedoAvailable(),
        item->textCursor().hasSelection(), ClipboardHasText(), !document->isEmpty());
    AddCharacterMenus(menu, mapper);
}

void MainWindow::BuildTextEditContextMenu(QTextEdit* edit, QMenu* menu, QSignalMapper* mapper)
{
    if (edit == nullptr || menu == nullptr || mapper == nullptr || edit->document() == nullptr)
        return;
    const QTextDocument* document = edit->document();
    BuildEditContextMenu(edit, menu, document->isUndoAvailable(), document->isRedoAvailable(),
        edit->textCursor().hasSelection(), edit->canPaste(), !document->isEmpty());
    AddCharacterMenus(menu, mapper);
}

void MainWindow::BuildLineEditContextMenu(QLineEdit* edit, QMenu* menu, QSignalMapper* mapper)
{
    if (edit == nullptr || menu == nullptr || mapper == nullptr)
        return;
    BuildEditContextMenu(edit, menu, edit->isUndoAvailable(), edit->isRedoAvailable(),
        edit->hasSelectedText(), ClipboardHasText(), !edit->text().isEmpty());
    AddCharacterMenus(menu, mapper);
}
