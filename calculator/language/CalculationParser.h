#pragma once
#include "calculator/language/ZCalcLocation.h"

#include <stdexcept>
#include <string>

class ZCalcParser;

namespace yy {

// The parser of one formula line: it takes the tokens of the front end's scanner, reads exactly one
// line (a formula, an assignment, a model range or nothing, then a line feed and the end of the text)
// and has the front end build the syntax tree of every production; the top-level production hands the
// tree to the front end. Recursive descent over the formula grammar, with the tree's depth and node
// count held within the syntax-tree caps. There is no error recovery: the first syntax error is
// reported through error and ends the parse.
// Threading: lives for one parse on the parsing thread.
class CalculationParser
{
public:
    // Raised by the scanner or a production; reported through error, never leaves parse().
    class syntax_error : public std::runtime_error
    {
    public:
        syntax_error(const ZCalcLocation& where, const std::string& message)
            : std::runtime_error(message)
            , location(where)
        {
        }
        ZCalcLocation location;
    };

    explicit CalculationParser(ZCalcParser* frontEnd);
    virtual ~CalculationParser();
    CalculationParser(const CalculationParser&) = delete;
    CalculationParser& operator=(const CalculationParser&) = delete;

    // 0 when the text was accepted, 1 when the parse was aborted.
    virtual int parse();
    // Logs the error with its location and reports it to the front end.
    virtual void error(const ZCalcLocation& location, const std::string& message);

private:
    ZCalcParser* mFrontEnd;
};

} // namespace yy

// Reports an internal error of the engine to the front end of the parse running on this thread; on a
// thread without one the error goes to the log only.
void ReportInternalError(const char* message);
