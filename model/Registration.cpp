/*
 * Adds each model and calculation class that archives hold as object records to the class
 * registry, where CArchive::ReadObject looks up the class name it finds; an archive naming a class
 * the registry lacks throws badClass on loading.
 */
#include "model/Registration.h"

#include "calc/Observador.h"
#include "calc/Orientacion.h"
#include "calc/Zona.h"
#include "model/Encendido.h"
#include "model/Fotometria.h"
#include "model/Lampara.h"
#include "model/Modelo.h"
#include "model/Punto3D.h"

#include "platform/Object.h"

void RegisterSerialClasses()
{
    RegisterSerialClass(RUNTIME_CLASS(CLampara));
    RegisterSerialClass(RUNTIME_CLASS(CFotometria));
    RegisterSerialClass(RUNTIME_CLASS(CModelo));
    RegisterSerialClass(RUNTIME_CLASS(CEncendido));
    RegisterSerialClass(RUNTIME_CLASS(CPunto3D));
    RegisterSerialClass(RUNTIME_CLASS(COrientacion));
    RegisterSerialClass(RUNTIME_CLASS(CObservador));
    RegisterSerialClass(RUNTIME_CLASS(CPosCamara));
    RegisterSerialClass(RUNTIME_CLASS(CZona));
}
