/*
 * Hands out autoreleased punch records, or null when memory runs out.
 */
#include "core/KaitoPunchInfo.hpp"

#include <new>

KaitoPunchInfo* KaitoPunchInfo::create()
{
    auto* k = new (std::nothrow) KaitoPunchInfo();
    if (k)
        k->autorelease();
    return k;
}
