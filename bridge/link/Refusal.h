#pragma once
#include <QString>
#include <QtGlobal>

#include <variant>

namespace BleLink {

// A payload that did not decode into a record; the decoder has logged the reason. The receiver acts on
// nothing in the frame, except that the bridge answers Result false when the sender awaits a Result.
struct Refusal
{
    qint16 mCode = 0; // the payload's code; 0 when even that did not decode
    QString mReason;
    bool mResultOwed = false; // a request that expects a Result: all but a write without response
};

// What a decoder answers: the record, or why there is none.
template <typename Record> using Decoded = std::variant<Record, Refusal>;

} // namespace BleLink
