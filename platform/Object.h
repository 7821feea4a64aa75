#pragma once
// Serialisable classes: a run-time class record per class, a factory, and a
// registry by name through which archived objects are read back.
//
// Classes are registered explicitly at start-up (RegisterSerialClass), not
// from static initialisers: a static library drops objects nothing refers to.

#include <string>

class CArchive;
class CObject;

// Flag or-ed into a schema: the class accepts records of other schemas and
// asks the archive which one it is reading (CArchive::GetObjectSchema).
constexpr unsigned VERSIONABLE_SCHEMA = 0x80000000u;

struct CRuntimeClass
{
    const char* m_lpszClassName;
    unsigned m_wSchema;                     // schema, possibly with VERSIONABLE_SCHEMA
    CObject* (*m_pfnCreateObject)();        // null for abstract classes
    const CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* pBase) const;
    unsigned Schema() const { return m_wSchema & ~VERSIONABLE_SCHEMA; }
};

class CObject
{
public:
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    virtual void Serialize(CArchive& ar);

    bool IsKindOf(const CRuntimeClass* pClass) const;
    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// Registry of the serialisable classes, by class name.
void RegisterSerialClass(const CRuntimeClass* pClass);
const CRuntimeClass* FindSerialClass(const std::string& name);

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// In the class body: run-time class record, factory and GetRuntimeClass.
#define ORV_DECLARE_SERIAL(class_name)                              \
public:                                                             \
    static const CRuntimeClass class##class_name;                   \
    static CObject* CreateObject();                                 \
    const CRuntimeClass* GetRuntimeClass() const override;

// In one source file of the class.
#define ORV_IMPLEMENT_SERIAL(class_name, base_name, schema)                         \
    CObject* class_name::CreateObject() { return new class_name; }                  \
    const CRuntimeClass class_name::class##class_name = {                           \
        #class_name, (schema), &class_name::CreateObject, RUNTIME_CLASS(base_name)};  \
    const CRuntimeClass* class_name::GetRuntimeClass() const                        \
    {                                                                               \
        return RUNTIME_CLASS(class_name);                                           \
    }
