#pragma once
// Shell commands run by the tests (setfacl, getfattr, a program of the
// build), and a wait for what another process or thread does.
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace zz::test {

// What a shell command prints on its standard output.
std::string Output(const std::string& command);

// The command ran and ended with status 0; otherwise the failure says the
// command, how it ended and everything it printed (its output and its
// errors, together), so that a failed check shows what the program said.
::testing::AssertionResult Succeeds(const std::string& command);

// Asks done() every few milliseconds until it answers true or timeout has
// passed; its last answer. The timeout is generous: a machine busy with
// other work must not fail a test that waits for another process.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(20));

} // namespace zz::test
