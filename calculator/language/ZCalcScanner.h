#pragma once
#include <QByteArray>

#include <memory>
#include <vector>

struct ZCalcLocation;
class ZCalcParser;
class ZCalcTokenValue;

// Splits the UTF-8 text of one formula into the tokens of the formula language, with byte-counted
// line and column spans. It asks the parser front end for everything that depends on context (decimal
// separator, unary signs, names), reports lexical errors to it and scans on. Between the markers "@@@"
// it hands every token to the front end's token list instead. One scanner per parse owns the buffers,
// the position, the mode and the token text.
// Threading: one scanner per parse, used by that parse's thread only; the diagnostic line counter is
// the only process-wide state (atomic).
class ZCalcScanner
{
public:
    struct Buffer;

    ZCalcScanner();
    ~ZCalcScanner();
    ZCalcScanner(const ZCalcScanner&) = delete;
    ZCalcScanner& operator=(const ZCalcScanner&) = delete;

    // The next token's code; its value and span are written to value and location.
    int Scan(ZCalcTokenValue& value, ZCalcLocation& location, ZCalcParser& frontEnd);

    // A copy of the text as a new buffer of this scanner.
    Buffer* ScanText(const QByteArray& text);
    void UseBuffer(Buffer* buffer);
    // Discards what remains of the buffer.
    void FlushBuffer(Buffer* buffer);
    void DeleteBuffer(Buffer* buffer);
    // Frees every buffer and returns to the normal mode with nothing current.
    void ResetScanner();

    // A token that ends beyond this many bytes of the buffer is a syntax error.
    void SetTextLimit(int bytes) { mTextLimit = bytes; }
    // Line feeds scanned as line ends since start-up, plus one: the line number of diagnostics.
    static int LineCount();

private:
    enum class Mode { Normal, Marked };
    enum class Rule : int;
    struct Match;

    Match MatchAt(int position, const ZCalcParser& frontEnd) const;
    int NumberLength(int position, bool decimalComma, bool& degrees) const;
    int NameLength(int position) const;
    int SuperscriptLength(int position) const;
    int ActNormal(const Match& match, ZCalcTokenValue& value, ZCalcLocation& location, ZCalcParser& frontEnd,
        bool& skipped);
    int ActMarked(const Match& match, ZCalcTokenValue& value, ZCalcLocation& location, ZCalcParser& frontEnd,
        bool& skipped);
    // The token a rule stands for, as the token scan records it.
    static int TokenCode(const Match& match);
    static bool OperandExpectedAfter(int code);
    int ScanName(const QByteArray& text, ZCalcTokenValue& value, ZCalcParser& frontEnd, bool marked);

    std::vector<std::unique_ptr<Buffer>> mBuffers;
    Buffer* mCurrent = nullptr;
    Mode mMode = Mode::Normal;
    QByteArray mTokenText;
    int mTextLimit = 0;
};
