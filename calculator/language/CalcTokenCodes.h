#pragma once

// Token codes of the formula language. The numbers are part of the front end's interface: its token
// list and its token-recording operation receive them.
namespace CalcToken {
enum Code : int {
    EndOfInput = 0,
    MARKED_TOKEN = 258,
    NUMBER = 259,
    DEGREE_NUMBER = 260,
    SUPERSCRIPT = 261,
    INFINITY_SIGN = 262,
    SYMBOL = 263,
    FUNCTION = 264,
    USER_FUNCTION = 265,
    DATA_REFERENCE = 266,
    LPAREN = 267,
    RPAREN = 268,
    UNKNOWN_BRACKET = 269,
    LBRACE = 271,
    RBRACE = 272,
    NEWLINE = 273,
    IF = 274,
    THEN = 275,
    ELSE = 276,
    COMPARISON = 279,
    ASSIGN = 280,
    PLUS = 281,
    MINUS = 282,
    TIMES = 284,
    DIVIDE = 285,
    UNARY_PLUS = 286,
    UNARY_MINUS = 287,
    CARET = 288,
    COMMA = 289,
    SEMICOLON = 290,
    DOTDOT = 291,
    REALS = 292
};

// Lexical errors the scanner reports to the front end.
enum LexicalError : int { UnterminatedQuotedName = 30, UnterminatedReference = 31, UnknownCharacter = 32 };
}
