/*
 * Keeps the process-wide pointer to the application object: the constructor sets it, and the
 * destructor clears it only if it still points to that object.
 */
#include "engine/director/Application.hpp"

#include "engine/base/Log.hpp"

namespace eng {

namespace {
Application* g_instance = nullptr;
}

Application::Application()
{
    if (g_instance)
        Log::warning("Application", "a second application object replaces the first");
    g_instance = this;
}

Application::~Application()
{
    if (g_instance == this)
        g_instance = nullptr;
}

Application* Application::getInstance()
{
    return g_instance;
}

} // namespace eng
