#include "framework/constants/InputPatterns.h"

namespace InputPatterns {
const QString NameFieldPattern = QStringLiteral("[^,()\\[\\]]*");
const QString NameNoBracketsPattern = QStringLiteral("[^\\[\\]]*");
}
