// The installer's event reporter, carried inside the installer.
//
//   MVReporter.exe <event>      e.g. 639104752_2015/2.40719.31568/2 startinstall
//
// The event is everything after the program name, as written. It always
// reaches the trace; when built with a non-empty MV_COLLECTOR_URL it is also
// POSTed there as UTF-8 text. Reporting must never hold up or fail an
// install, so the request gets about two seconds in all and errors only show
// in the exit code: 0 sent (or nothing to send to), 1 no event, 2 not
// delivered.
#include <windows.h>
#include <winhttp.h>

#include "cmdline.h"
#include "trace.h"

#ifndef MV_COLLECTOR_URL
#define MV_COLLECTOR_URL ""
#endif

namespace {

const wchar_t kCollectorUrl[] = L"" MV_COLLECTOR_URL;

// WinHTTP does not always honour its own timeouts (name resolution on
// Windows; a server that accepts and stays silent under wine), so the
// request runs on a thread that is abandoned when the budget is spent.
const DWORD kBudgetMs = 2000;
const int kPhaseTimeoutMs = 500;

struct Delivery {
  const char* body;
  DWORD bodyLen;
  bool delivered;
};

bool Post(const wchar_t* url, const char* body, DWORD bodyLen) {
  URL_COMPONENTS parts = {};
  parts.dwStructSize = sizeof(parts);
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  parts.dwUrlPathLength = static_cast<DWORD>(-1);
  parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!WinHttpCrackUrl(url, 0, 0, &parts) || parts.dwHostNameLength == 0)
    return false;

  // The cracked pieces point into url and are not terminated.
  wchar_t host[256];
  wchar_t path[2048];
  DWORD pathLen = parts.dwUrlPathLength + parts.dwExtraInfoLength;
  if (parts.dwHostNameLength >= 256 || pathLen >= 2048) return false;
  CopyMemory(host, parts.lpszHostName, parts.dwHostNameLength * sizeof(wchar_t));
  host[parts.dwHostNameLength] = 0;
  if (pathLen == 0) {
    path[0] = L'/';
    path[1] = 0;
  } else {
    // Path and query are adjacent in url; the path may be empty ("?a=b").
    const wchar_t* start = parts.dwUrlPathLength != 0 ? parts.lpszUrlPath
                                                      : parts.lpszExtraInfo;
    CopyMemory(path, start, pathLen * sizeof(wchar_t));
    path[pathLen] = 0;
  }

  bool delivered = false;
  HINTERNET session = WinHttpOpen(L"MVReporter/1.0", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                  WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
  HINTERNET connection = nullptr;
  HINTERNET request = nullptr;
  if (session != nullptr &&
      WinHttpSetTimeouts(session, kPhaseTimeoutMs, kPhaseTimeoutMs,
                         kPhaseTimeoutMs, kPhaseTimeoutMs))
    connection = WinHttpConnect(session, host, parts.nPort, 0);
  if (connection != nullptr)
    request = WinHttpOpenRequest(
        connection, L"POST", path, nullptr, WINHTTP_NO_REFERER,
        WINHTTP_DEFAULT_ACCEPT_TYPES,
        parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0);
  if (request != nullptr &&
      WinHttpSendRequest(request, L"Content-Type: text/plain; charset=utf-8\r\n",
                         static_cast<DWORD>(-1), const_cast<char*>(body), bodyLen,
                         bodyLen, 0) &&
      WinHttpReceiveResponse(request, nullptr)) {
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                            WINHTTP_HEADER_NAME_BY_INDEX, &status, &size,
                            WINHTTP_NO_HEADER_INDEX))
      delivered = status >= 200 && status < 300;
  }
  if (request != nullptr) WinHttpCloseHandle(request);
  if (connection != nullptr) WinHttpCloseHandle(connection);
  if (session != nullptr) WinHttpCloseHandle(session);
  return delivered;
}

DWORD WINAPI DeliverThread(void* param) {
  Delivery* d = static_cast<Delivery*>(param);
  d->delivered = Post(kCollectorUrl, d->body, d->bodyLen);
  return 0;
}

// Returning from wWinMain ends the process, and with it a thread still
// waiting on the network.
bool DeliverWithinBudget(const char* body, DWORD bodyLen) {
  static Delivery d;  // static: an abandoned thread may still write to it
  d = Delivery{body, bodyLen, false};
  HANDLE thread = CreateThread(nullptr, 0, DeliverThread, &d, 0, nullptr);
  if (thread == nullptr) return false;
  bool finished = WaitForSingleObject(thread, kBudgetMs) == WAIT_OBJECT_0;
  CloseHandle(thread);
  return finished && d.delivered;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  mv::TraceProcessStart();
  const wchar_t* event = mv::CommandTail(GetCommandLineW());
  int eventLen = static_cast<int>(mv::TrimmedLength(event));
  if (eventLen == 0) return 1;
  if (kCollectorUrl[0] == 0) return 0;

  int bytes = WideCharToMultiByte(CP_UTF8, 0, event, eventLen, nullptr, 0,
                                  nullptr, nullptr);
  if (bytes <= 0) return 2;
  char* body = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, bytes));
  if (body == nullptr) return 2;
  bool sent = WideCharToMultiByte(CP_UTF8, 0, event, eventLen, body, bytes,
                                  nullptr, nullptr) == bytes &&
              DeliverWithinBudget(body, static_cast<DWORD>(bytes));
  // body is not freed: an abandoned request may still be reading it.
  return sent ? 0 : 2;
}
