/*
 * Passes the parent on; mEdited stays null until the maker sets it.
 */
#include "CrossPlatform/propertyadapters/AnalysisObjectInfoLineEdit.h"

AnalysisObjectInfoLineEdit::AnalysisObjectInfoLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
}
