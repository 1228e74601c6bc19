#pragma once
// Command lines the installer composes for the programs it starts. Pure:
// every function fills a fixed buffer and returns false, with the buffer
// empty, when the command line would not fit.

#include <cstddef>

#include "text_buffer.h"

constexpr size_t kReportCommandSize = 1200;

// A command-list entry "program args" run from `folder` (which ends with its
// separator): "\"<folder><program>\" <args>".
bool ComposeListCommand(char (&out)[kTextSize], const char* folder, const char* entry);

// The event reporter's command line: "\"<reporter path>\" <argument>".
bool ComposeReportCommand(char (&out)[kReportCommandSize], const char* reporterPath, const char* argument);

// An offer's program text "program args" run from `folder` (no trailing
// separator): "\"<folder>\<program>\" <args>".
bool ComposeOfferCommand(char (&out)[kReportCommandSize], const char* folder, const char* programText);
