/*
 * Gives the delivery-address view its caption, error notes and layout settings.
 */
#include "fields/GetAddressEidtView.h"

GetAddressEidtView::GetAddressEidtView(QWidget* parent)
    : DeliveryAddressView({"派件地址", "派件地址不能为空", "请修改派件地址内容"}, {{21, 22, 8}, 100, false}, parent) {
  setObjectName(QStringLiteral("GetAddress"));
}
