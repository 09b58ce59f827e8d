#pragma once

#include <string>

namespace quillmere
{

// The backend's error codes that the app tells apart, and those the client gives failures of its own.
struct BackendErrorCode
{
    // The client's own: no answer came (no connection, a time-out, a broken-off body), or the answer could
    // not be read.
    static constexpr int ConnectionError = 2;
    static constexpr int MalformedAnswer = 3;

    static constexpr int InvalidParams = 1000;
    static constexpr int AccountNotFound = 1001;
    static constexpr int LinkedAccountAlreadyClaimed = 1012;
    static constexpr int ItemNotFound = 1047;
    static constexpr int WrongPrice = 1053;
    static constexpr int InsufficientFunds = 1059;
    static constexpr int NotAuthenticated = 1074;
    static constexpr int InvalidSessionTicket = 1100;
    static constexpr int ServiceUnavailable = 1123;
};

// A failed call: the backend's error answer, or one the client made for a call that got no usable answer.
struct BackendError
{
    // The answer's HTTP status; 0 when no answer came.
    long httpStatus = 0;
    // The error's name ("InsufficientFunds"), its code and its text for the log.
    std::string error;
    int errorCode = 0;
    std::string errorMessage;

    bool IsConnectionFailure() const { return errorCode == BackendErrorCode::ConnectionError; }
    // The HTTP code as the login's one retry sees it: a call that got no answer counts as 400, the code
    // under which a dropped connection has always been reported.
    long HttpCode() const { return IsConnectionFailure() ? 400 : httpStatus; }
};

} // namespace quillmere
