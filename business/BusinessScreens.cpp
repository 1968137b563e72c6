/*
 * Maps five screen names to factories in the given directory; each factory builds its controller
 * from the nib of the same name. Callers look screens up by the registered string, so a class
 * renamed without its string here would no longer be found by that name.
 */
#include "business/BusinessScreens.h"

#include "business/BusinessProcessViewController.h"
#include "business/DataEditorMainViewController.h"
#include "business/PhotoMainViewController.h"
#include "business/MyBusinessViewController.h"
#include "business/VehicleInspectionViewController.h"
#include "shell/ScreenDirectory.h"

// Each key and its nib name are kept identical; the type page is not listed because the class page
// builds it directly.
void RegisterBusinessScreens(ScreenDirectory& directory) {
  directory.Register(QStringLiteral("BusinessProcessViewController"),
                     NibScreenFactory<BusinessProcessViewController>(QStringLiteral("BusinessProcessViewController")));
  directory.Register(QStringLiteral("DataEditorMainViewController"),
                     NibScreenFactory<DataEditorMainViewController>(QStringLiteral("DataEditorMainViewController")));
  directory.Register(QStringLiteral("PhotoMainViewController"),
                     NibScreenFactory<PhotoMainViewController>(QStringLiteral("PhotoMainViewController")));
  directory.Register(QStringLiteral("MyBusinessViewController"),
                     NibScreenFactory<MyBusinessViewController>(QStringLiteral("MyBusinessViewController")));
  directory.Register(QStringLiteral("VehicleInspectionViewController"),
                     NibScreenFactory<VehicleInspectionViewController>(QStringLiteral("VehicleInspectionViewController")));
}
