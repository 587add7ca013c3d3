/*
 * Constructs both section widgets as boxed frames at least 40 pixels high, with object names by
 * which a test can find them among the children.
 */
#include "tests/support/workbook/TestAccessorySection.h"
#include "tests/support/workbook/TestOutputSection.h"

TestOutputSection::TestOutputSection(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("TestOutputSection"));
    setFrameShape(QFrame::Box);
    setMinimumHeight(40);
}

TestAccessorySection::TestAccessorySection(const QUuid& id, QWidget* parent)
    : QFrame(parent)
    , mId(id)
{
    setObjectName(QStringLiteral("TestAccessorySection"));
    setFrameShape(QFrame::Box);
    setMinimumHeight(40);
}
