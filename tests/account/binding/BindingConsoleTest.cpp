/*
 * Binds a driving licence and a vehicle through their processing objects, while the
 * BindingDataTest base collects console output in `lines`. For each binding the steps are: submit,
 * have the office reject some groups, sync the status, load the audit result, then send a
 * correction. Each step waits for its BindingRecorder through Told. The test then checks that both
 * corrections logged their rows with the photo folder masked, and that no personal value appears
 * in any captured line.
 */
#include "platform/core/Values.h"
#include "tests/account/BindingDataTest.h"

namespace {

// Each value goes into a data model and into the list that must never reach the console. The
// corrected values differ from the originals, so both the old and the new value are checked.
const QString kLicenceNumber = QStringLiteral("990102199003074573");
const QString kFileNumber = QStringLiteral("990100654321");
const QString kCorrectedFileNumber = QStringLiteral("990100777777");
const QString kPlate = QStringLiteral("吉A57302");
const QString kCorrectedPlate = QStringLiteral("吉A57309");
const QString kVin = QStringLiteral("LTRN0X7S2KV104711");
const QString kCorrectedVin = QStringLiteral("LTRN0X7S2KV104799");
const QString kEngineNumber = QStringLiteral("EV7731029");

// A licence and a vehicle bound from submission to correction with the console captured.
class BindingConsoleTest : public BindingDataTest {
 protected:
  // Reads IsSuccess from the reply the recorder received.
  static bool Succeeded(const std::shared_ptr<BindingRecorder>& recorder) {
    return platform::BoolValue(recorder->reply.value("IsSuccess"));
  }

  void BindLicence() {
    auto licence = DriverInfoDataModel::ShareDriverInfoDataModel();
    licence->Number = kLicenceNumber;
    licence->FileNumber = kFileNumber;
    licence->RegistrationDate = QStringLiteral("2020-06-01");
    licence->CarType = QStringLiteral("C1");
    licence->DriverImgUrl = Photo(Qt::darkGreen);
    auto processing = DriverDataProcessingObject::GetDriverDataProcessingObject();
    auto submitted = std::make_shared<BindingRecorder>();
    processing->SubDriverBindingDataWithDelegate(submitted);
    ASSERT_TRUE(Told(submitted));
    ASSERT_TRUE(Succeeded(submitted));

    // Only IsDocId is rejected, so the correction below changes only the file number.
    Examine("driver", {"IsDocId"});
    auto synced = std::make_shared<BindingRecorder>();
    // The status sync and the audit result are loaded before the data model is changed, in the
    // order a correction needs them.
    processing->GetDriverStatus(synced);
    ASSERT_TRUE(Told(synced));
    auto audit = std::make_shared<BindingRecorder>();
    processing->GetDriverBindStatusResult(audit);
    ASSERT_TRUE(Told(audit));
    licence->FileNumber = kCorrectedFileNumber;
    auto corrected = std::make_shared<BindingRecorder>();
    processing->UpdataDriverBindData(corrected);
    ASSERT_TRUE(Told(corrected));
    ASSERT_TRUE(Succeeded(corrected));
  }

  void BindVehicle() {
    auto vehicle = VehicleInfoDataModel::ShareVehicleInfoDataModel();
    vehicle->Type = 2;
    vehicle->Number = kPlate;
    vehicle->UseNature = 1;
    vehicle->CarModel = QStringLiteral("星河牌XH7160");
    vehicle->IdentificationNumber = kVin;
    vehicle->EngineNumber = kEngineNumber;
    vehicle->RegistrationDate = QStringLiteral("2019-09-09");
    vehicle->OriginalImage = Photo(Qt::gray);
    vehicle->CopyImage = Photo(Qt::darkBlue);
    auto processing = VehicleDataProcessingObject::GetVehicleDataProcessingObject();
    auto submitted = std::make_shared<BindingRecorder>();
    processing->SubVehicleBindingDataWithDelegate(submitted);
    ASSERT_TRUE(Told(submitted));
    ASSERT_TRUE(Succeeded(submitted));

    // Three groups are rejected under the plate the vehicle was bound with: identification code,
    // plate and front photos.
    Examine("vehicle", {"IsVin", "IsPlateNumber", "IsVehiclePic12"}, kPlate);
    auto synced = std::make_shared<BindingRecorder>();
    processing->GetVehicleStatus(synced);
    ASSERT_TRUE(Told(synced));
    auto audit = std::make_shared<BindingRecorder>();
    processing->GetVehicleBindStatusResult(audit, kPlate);
    ASSERT_TRUE(Told(audit));
    // The correction changes the plate, the VIN and the original image, one change per rejected
    // group.
    vehicle->Number = kCorrectedPlate;
    vehicle->IdentificationNumber = kCorrectedVin;
    vehicle->OriginalImage = Photo(Qt::darkRed);
    auto corrected = std::make_shared<BindingRecorder>();
    processing->UpdataVehicleBindData(corrected);
    ASSERT_TRUE(Told(corrected));
    ASSERT_TRUE(Succeeded(corrected));
  }
};

// None of the account's personal values reaches the console, whichever line would carry it:
// request addresses, answers, the rows logged after a correction, the photo paths and folders.
TEST_F(BindingConsoleTest, LicenceAndVehicleBindingKeepPersonalValuesOffTheConsole) {
  LogIn(kWang);
  // The helpers' ASSERTs return only from the helper; ASSERT_NO_FATAL_FAILURE stops the test here
  // instead of checking a half-done binding.
  ASSERT_NO_FATAL_FAILURE(BindLicence());
  ASSERT_NO_FATAL_FAILURE(BindVehicle());

  // The road was logged: both corrections wrote their rows, photo paths under the account's folder.
  ASSERT_EQ(lines.filter("Driverinformation_table---").size(), 1);
  // Exactly one row per correction.
  ASSERT_EQ(lines.filter("Vehicleinformation_table---").size(), 1);
  // The photo path is logged with its account folder masked as "***".
  EXPECT_TRUE(lines.filter("Vehicleinformation_table---").first().contains("/Upload/***/"));
  const struct {
    const char* what;
    QString value;
  } personal[] = {
      {"account", kWang},
      {"e-mail", QStringLiteral("liuyang@example.com")},
      {"licence number", kLicenceNumber},
      {"file number", kFileNumber},
      {"corrected file number", kCorrectedFileNumber},
      {"plate", kPlate},
      {"corrected plate", kCorrectedPlate},
      {"VIN", kVin},
      {"corrected VIN", kCorrectedVin},
      {"engine number", kEngineNumber},
  };
  // Each value is searched for separately; on failure the lines that carry it are printed under
  // the value's name.
  for (const auto& p : personal) {
    SCOPED_TRACE(p.what);
    EXPECT_TRUE(lines.filter(p.value).isEmpty()) << lines.filter(p.value).join('\n').toStdString();
  }
}

}  // namespace
