/*
 * Holds the fixed table of drop-down rows and finds one by form key with a linear scan, falling
 * back to a blank row when the key is unknown.
 */
#include "fields/ChoiceItemRow.h"

#include <vector>

namespace {

using R = ChoiceItemRow;

const std::vector<ChoiceItemRow>& Rows() {
  // A function-local static, built on first use, so references handed out by ForKey stay valid for
  // the program's life; DataEditorChoiceItemView keeps such a reference as row_.
  static const std::vector<ChoiceItemRow> rows = {
      {"PlateTypeId", "号牌种类", R::StoredList, R::SmallCarOrFirstRow, 12, 120, "请选择号牌种类", "请修改号牌种类内容", {}},
      {"ApplyReasonId", "申请原因", R::StoredList, R::FirstRow, 7, 100, "请选择申请原因", "请修改申请原因内容", {}, true},
      {"RequestToType", "申请类型", R::List, R::FirstRow, 15, 100, "请选择申请行驶证内容", "请修改申请类型内容",
       {"整本", "正本", "副本"}},
      {"RequestPlateUnit", "申请号牌", R::List, R::FirstRow, 17, 100, "请选择申请车型", "请修改申请车型内容",
       {"整副", "前牌", "后牌"}},
      {"RequestPlateType", "派送号牌", R::List, R::NoDefault, 18, 100, "请选择是否派送正式号牌",
       "请修改是否派送正式号牌内容", {}},
      {"LicenceColor", "车牌颜色", R::List, R::FirstRow, 14, 100, "请选择车牌颜色", "请修改车牌颜色内容",
       {"蓝", "黄", "黑"}},
      {"PapersType", "证件类型", R::List, R::FirstRow, 16, 100, "请选择证件类型", "请修改证件类型的内容", {}},
      {"RequestToDriveType", "初领或增驾", R::List, R::FirstRow, 11, 100, "请选择初领或增驾的准驾车型",
       "请修改初领或增驾的准驾车型", {}},
  };
  return rows;
}

}  // namespace

const ChoiceItemRow& ChoiceItemRow::ForKey(const QString& formKey) {
  // For an unknown key: empty caption and messages, select type 0, list height 100, first-row
  // default and no fixed rows, so the field can still be built.
  static const ChoiceItemRow none{"", "", R::List, R::FirstRow, 0, 100, "", "", {}};
  for (const ChoiceItemRow& row : Rows())
    if (formKey == QLatin1String(row.formKey)) return row;
  return none;
}
