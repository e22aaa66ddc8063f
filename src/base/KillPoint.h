#pragma once
// A test hook for crash runs: with VORNTIDE_KILL_AT=<step>, and only while the isolated account folder
// DADIDU_DADUZED_ODO is set, the process kills itself (SIGKILL, no clean-up) once <step> is done.
namespace KillPoint {
void at(const char* step);
}
