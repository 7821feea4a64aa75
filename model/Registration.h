#pragma once
// Registers every serialisable class of the model and calculations with the
// archive's class registry. Called once at start-up (program and tests).
void RegisterSerialClasses();
