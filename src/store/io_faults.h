#pragma once

#include <functional>

namespace kep {

// The disk operations a fault can hit.
enum class IoOp { Read, Write, Sync, Close };

// A seam for tests of disk failures: while a hook is set, every read, write, sync and close
// of a database record, a settings file, a name list and a notebook file asks it first and,
// when it answers false, fails as the system call would (errno EIO; a failed record write
// may leave half the record written, as a full disk does). The program never sets one.
using IoFaultHook = std::function<bool(IoOp)>;
void SetIoFaultHook(IoFaultHook hook);

// False when the hook fails this operation.
bool IoPermitted(IoOp op);

}  // namespace kep
