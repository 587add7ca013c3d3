#pragma once
#include <QString>

// What the data-token property editor shows while no data source is chosen; the main window sets it
// from the text table. Main thread.
void SetNoDataSourceText(const QString& text);
const QString& GetNoDataSourceText();
