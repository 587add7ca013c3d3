/*
 * Recognises an encoded data reference by its frame and splits it into source id, optional unit
 * and optional data set id. The frame and the source id decide success; a malformed optional
 * section just leaves its fields at their defaults.
 */
#include "calculator/language/ZCalcEncodedReference.h"

#include <charconv>

namespace {

constexpr char ReferenceFrame = 0x1A;
constexpr char UnitCodeMarker = 0x1B;
constexpr char UnitTextMarker = 0x1C;
constexpr char DataSetMarker = 0x1D;
constexpr int IdLength = 38;
// "[", the frame, the id, the frame, "]".
constexpr int ShortestEncodedReference = 2 + IdLength + 2;

} // namespace

bool ZCalcEncodedReference::Parse(const QByteArray& text, ZCalcEncodedReference& parts)
{
    // Resetting first keeps values of an earlier call out of the result; after a false return the
    // parts hold defaults.
    parts = ZCalcEncodedReference();
    const int size = text.size();
    // The size test has to come first, since it makes the fixed positions read after it valid.
    if (size < ShortestEncodedReference || text.at(0) != '[' || text.at(1) != ReferenceFrame
        || text.at(size - 2) != ReferenceFrame || text.at(size - 1) != ']')
        return false;
    parts.sourceId = QUuid(text.mid(2, IdLength));
    if (parts.sourceId.isNull())
        return false;
    const int bodyStart = 2 + IdLength;
    const int bodyEnd = size - 2;
    const int dataSet = text.indexOf(DataSetMarker, bodyStart);
    const bool hasDataSet = dataSet >= 0 && dataSet < bodyEnd;
    int unit = text.indexOf(UnitCodeMarker, bodyStart);
    if (unit < 0 || unit >= bodyEnd)
        unit = text.indexOf(UnitTextMarker, bodyStart);
    // A unit marker behind the data set marker is not taken as a unit.
    if (unit >= 0 && unit < bodyEnd && (!hasDataSet || unit < dataSet)) {
        const int sectionEnd = hasDataSet ? dataSet : bodyEnd;
        const QByteArray section = text.mid(unit + 1, sectionEnd - unit - 1);
        if (text.at(unit) == UnitCodeMarker) {
            int code = -1;
            const char* last = section.constData() + section.size();
            const std::from_chars_result read = std::from_chars(section.constData(), last, code);
            // The number must fill the whole section: "12" gives 12, while "12x" or an empty
            // section leaves -1.
            parts.hasUnitCode = read.ec == std::errc() && read.ptr == last;
            parts.unitCode = parts.hasUnitCode ? code : -1;
        } else {
            parts.hasUnitText = true;
            parts.unitText = section;
        }
    }
    if (hasDataSet && dataSet + 1 + IdLength <= bodyEnd)
        parts.dataSetId = QUuid(text.mid(dataSet + 1, IdLength));
    return true;
}
