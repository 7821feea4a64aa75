#pragma once
// The EULUMDAT counts that follow from a symmetry code, set alike when the
// counts are updated and when the symmetry is derived from the C-planes.

// Type indicator `ityp` and number of C-planes of the full circle `mc` for
// symmetry code `isym` with `planes` C-planes stored; a code outside 0..4
// leaves both as they are.
void SetEulumdatTypeAndPlanes(int isym, int planes, int& ityp, double& mc);
