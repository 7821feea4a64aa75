/*
 * Run-time class records for serialisable classes, and a registry that finds a class's record by
 * its name. IsKindOf asks the object's own record, through its virtual GetRuntimeClass, and
 * follows the base-class links from it. Records are registered and looked up in one shared map,
 * with one shared mutex held for each call.
 */
#include "platform/Object.h"

#include <map>
#include <mutex>

#include "platform/Archive.h"

// No factory and no base: CreateObject on this record gives null, and every IsDerivedFrom walk
// ends here.
const CRuntimeClass CObject::classCObject = {"CObject", 0xFFFF, nullptr, nullptr};

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBase) const
{
    // The walk starts at this record itself, so a class counts as derived from itself.
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass)
        if (p == pBase)
            return true;
    return false;
}

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

namespace {
// The update-check worker may create objects too; registration happens at
// start-up but the lookup must still be safe from any thread.
std::mutex& RegistryMutex()
{
    // Function-local statics exist from their first use, whatever the order in which static
    // objects start up.
    static std::mutex m;
    return m;
}
std::map<std::string, const CRuntimeClass*>& Registry()
{
    static std::map<std::string, const CRuntimeClass*> r;
    return r;
}
} // namespace

void RegisterSerialClass(const CRuntimeClass* pClass)
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    // Registering a second record under the same name replaces the first.
    Registry()[pClass->m_lpszClassName] = pClass;
}

const CRuntimeClass* FindSerialClass(const std::string& name)
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}
