/*
 * Holds one process-wide fault hook. IoPermitted passes every operation while none is set, and
 * fails refused ones with errno EIO.
 */
#include "store/io_faults.h"

#include <cerrno>
#include <utility>

namespace kep {
namespace {

IoFaultHook& Hook() {
    static IoFaultHook hook;
    return hook;
}

}  // namespace

void SetIoFaultHook(IoFaultHook hook) {
    Hook() = std::move(hook);
}

bool IoPermitted(IoOp op) {
    if (!Hook() || Hook()(op)) return true;
    errno = EIO;
    return false;
}

}  // namespace kep
