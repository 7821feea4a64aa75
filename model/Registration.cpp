#include "model/Registration.h"

#include "model/Punto3D.h"

#include "platform/Object.h"

void RegisterSerialClasses()
{
    RegisterSerialClass(RUNTIME_CLASS(CPunto3D));
}
