#include "IntfDocHostUIHandler.h"

#include <cstdlib>

namespace {
void *defaultTaskAlloc(std::size_t bytes)
{
    return std::malloc(bytes);
}
TaskAllocFunction currentTaskAlloc = defaultTaskAlloc;
} // namespace

void *TaskMemAlloc(std::size_t bytes)
{
    return currentTaskAlloc(bytes);
}

void TaskMemFree(void *block)
{
    std::free(block);
}

void SetTaskAllocator(TaskAllocFunction allocator)
{
    currentTaskAlloc = allocator ? allocator : defaultTaskAlloc;
}
