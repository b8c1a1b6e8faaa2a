/*
 * Keeps the VM pointer, null at first, and the activity class path, kDefaultActivityClass at
 * first, in function-local statics that are initialised on first use.
 */
#include "engine/platform/JniHelper.hpp"

namespace eng {

namespace {
void*& javaVM()
{
    static void* vm = nullptr;
    return vm;
}

std::string& activityClass()
{
    static std::string path = JniHelper::kDefaultActivityClass;
    return path;
}
} // namespace

void JniHelper::setJavaVM(void* vm) { javaVM() = vm; }
void* JniHelper::getJavaVM() { return javaVM(); }
void JniHelper::setActivityClassName(const std::string& path) { activityClass() = path; }
const std::string& JniHelper::getActivityClassName() { return activityClass(); }

} // namespace eng
