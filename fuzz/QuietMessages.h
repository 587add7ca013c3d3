#pragma once
#include <QtGlobal>

// Every fuzz program drops Qt's messages from its first instruction on: readers log each refusal,
// and writing thousands of lines per second would slow the search down to a crawl.
void QuietMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);
