#pragma once
#include <QUuid>

// An identifier that differs in every run of the program and is never saved; the repository marks
// the tokens of one kind of request with it. Made on first use; main thread first.
const QUuid& ProcessUniqueId();
