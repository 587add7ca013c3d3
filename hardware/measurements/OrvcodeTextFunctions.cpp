#include "hardware/measurements/OrvcodeTextFunctions.h"

#include "hardware/measurements/OrvcodeCallArguments.h"

#include <QRandomGenerator>

namespace {

constexpr int OrvcodeSearchLimit = 100;

bool IsOrvcodeTrimmed(char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

char UpperLatin(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

char LowerLatin(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// 1-based positions of the non-overlapping occurrences, at most 100.
QVector<int> FindOccurrences(const QByteArray& text, const QByteArray& pattern)
{
    QVector<int> found;
    int from = 0;
    while (found.size() < OrvcodeSearchLimit) {
        const int at = text.indexOf(pattern, from);
        if (at < 0)
            break;
        found << at + 1;
        from = at + qMax(1, pattern.size());
    }
    return found;
}

class OrvcodeTextCall : public OrvcodeCallArguments
{
public:
    using OrvcodeCallArguments::OrvcodeCallArguments;

    void Run(int number);

private:
    void Result(quint32 cell) { *mT = cell; }
    void NewText(const QByteArray& bytes)
    {
        if (bytes.size() <= 255)
            Result(mHeap.MakeText(bytes));
    }
    // A one-character text of the character at the 0-based index.
    void Letter(const QByteArray& text, int index)
    {
        if (index >= 0 && index < text.size())
            NewText(text.mid(index, 1));
    }
    // The 0-based position of a "where" code, reading its number from the next argument when it
    // takes one; -1 when out of range.
    int Position(int where, const QByteArray& text, int& nextArg)
    {
        const int length = text.size();
        switch (where) {
        case 0:
            return IntArg(nextArg++) - 1;
        case 1:
            return length - IntArg(nextArg++) - 1;
        case 2:
            return 0;
        case 3:
            return length - 1;
        case 4:
            return length > 0 ? int(QRandomGenerator::global()->bounded(length)) : -1;
        default:
            return -1;
        }
    }
    void Search(bool last);
    void Join();
    void SubString();
};

void OrvcodeTextCall::Search(bool last)
{
    const quint32 text = Arg(0);
    const quint32 pattern = Arg(1);
    if (!OrvcodeHeap::IsText(text) || !OrvcodeHeap::IsText(pattern)) {
        Number(-1);
        return;
    }
    const QByteArray wanted = mHeap.TextOf(pattern);
    if (wanted.size() > OrvcodeTextFunctions::PatternLimit) {
        Number(-1);
        return;
    }
    const QVector<int> found = FindOccurrences(mHeap.TextOf(text), wanted);
    Number(found.isEmpty() ? 0 : (last ? found.last() : found.first()));
}

void OrvcodeTextCall::Join()
{
    const int count = IntArg(0);
    QByteArray joined;
    // A count beyond the stack ends at the first frame read that fails.
    for (int k = 1; k <= count && mMachine.GetStatus() == OrvcodeMachine::Running; ++k) {
        const quint32 value = Arg(k);
        if (OrvcodeHeap::IsText(value))
            joined += mHeap.TextOf(value);
        else if (!OrvcodeHeap::IsList(value))
            joined += QByteArray::number(double(OrvcodeMachine::ToFloat(value)), 'f', 6);
        if (joined.size() > OrvcodeTextFunctions::JoinLimit)
            return;
    }
    if (mMachine.GetStatus() == OrvcodeMachine::Running)
        NewText(joined);
}

void OrvcodeTextCall::SubString()
{
    const quint32 text = Arg(0);
    if (!OrvcodeHeap::IsText(text))
        return;
    const QByteArray bytes = mHeap.TextOf(text);
    int nextArg = 3;
    const int start = Position(IntArg(1), bytes, nextArg);
    const int end = Position(IntArg(2), bytes, nextArg);
    if (0 <= start && start <= end && end < bytes.size())
        NewText(bytes.mid(start, end - start + 1));
}

void OrvcodeTextCall::Run(int number)
{
    if (number == 200) {
        Result(OrvcodeHeap::TextReference(IntArg(0)));
        return;
    }
    if (number == 217) {
        Join();
        return;
    }
    if (number == 204 || number == 205) {
        Search(number == 205);
        return;
    }
    const quint32 first = Arg(0);
    const bool isText = OrvcodeHeap::IsText(first);
    if (number == 203) {
        Number(!isText || mHeap.TextOf(first).isEmpty() ? 1 : 0);
        return;
    }
    if (!isText)
        return;
    const QByteArray text = mHeap.TextOf(first);
    switch (number) {
    case 201: {
        const quint32 second = Arg(1);
        if (OrvcodeHeap::IsText(second))
            NewText(text + mHeap.TextOf(second));
        return;
    }
    case 202:
        Number(text.size());
        return;
    case 206:
        Letter(text, IntArg(1) - 1);
        return;
    case 207:
        Letter(text, 0);
        return;
    case 208:
        Letter(text, text.size() - 1);
        return;
    case 209:
        if (!text.isEmpty())
            Letter(text, int(QRandomGenerator::global()->bounded(text.size())));
        return;
    case 210:
        Letter(text, text.size() - IntArg(1) - 1);
        return;
    case 218:
        SubString();
        return;
    }
    if (text.isEmpty())
        return;
    QByteArray changed = text;
    switch (number) {
    case 211:
        for (char& c : changed)
            c = UpperLatin(c);
        break;
    case 212:
        for (char& c : changed)
            c = LowerLatin(c);
        break;
    case 213:
        for (int i = 0; i < changed.size(); ++i)
            changed[i] = (i == 0 || changed.at(i - 1) == ' ') ? UpperLatin(changed.at(i))
                                                              : LowerLatin(changed.at(i));
        break;
    case 214:
    case 215:
    case 216: {
        int begin = 0;
        int end = changed.size();
        if (number != 215) {
            while (begin < end && IsOrvcodeTrimmed(changed.at(begin)))
                ++begin;
        }
        if (number != 214) {
            while (end > begin && IsOrvcodeTrimmed(changed.at(end - 1)))
                --end;
        }
        changed = changed.mid(begin, end - begin);
        break;
    }
    default:
        return;
    }
    NewText(changed);
}

} // namespace

void OrvcodeTextFunctions::Call(OrvcodeMachine& machine, int number, quint32* t)
{
    OrvcodeTextCall(machine, t).Run(number);
}
