/*
 * Holds the shop's catalogue as a fixed table: five categories of goods, then one of furniture and
 * decorations. Build writes the rows through Good and Piece, which fill in the parts of a
 * CatalogueEntry that a row of their sort does not choose, and Categories keeps the finished
 * table. CatalogueBuilder walks it in order and makes a tab of each category and a template, an
 * icon and a ShopItem of each entry, so an edit to a row reaches the shop that way.
 */
#include "game/stock/CatalogueData.h"

#include <cstdint>

namespace game {

namespace {

using engine::Color;
using K = ProductKind;
using F = FurnitureKind;

// A good's appearance as written in a row, with colours as plain hex numbers that Good converts
// with Color::Hex. The values are matched by position, so swapping body and accent compiles and
// just swaps the colours. The scale comes last because it may be left out: drink_cola gives none
// and gets 1.0, drink_orange_juice gives 0.95.
struct Look {
  ProductKind kind;
  std::uint32_t body, accent, label;
  float scale = 1.0f;
};

// Makes an entry that is delivered in a small box. CatalogueBuilder draws such an entry's model
// and icon from its look and does not read its furniture kind, so the F::Shelf at the end is a
// mere filler. The three texts arrive as views, which own nothing; the rows pass literals, which
// live as long as the program.
CatalogueEntry Good(std::string_view name, std::string_view description, std::string_view icon, float price, int level,
                    Look l) {
  // Filled by position, so the order must follow CatalogueEntry. Name, description and icon have
  // the same type, and the compiler would not notice if two of them changed places.
  return {name,
          description,
          icon,
          price,
          level,
          Delivery::SmallBox,
          {l.kind, Color::Hex(l.body), Color::Hex(l.accent), Color::Hex(l.label), l.scale},
          F::Shelf};
}

// Makes an entry built from a furniture kind, with an empty look. The delivery must be BigBox or
// Placeable: for SmallBox the builder would use the empty look. BigBox, as for shelf_unit, gives a
// piece ordered one box per click and scaled when placed; Placeable, as for decor_plant, keeps
// scale 1 and sets ShouldPlaceInside.
CatalogueEntry Piece(std::string_view name, std::string_view description, std::string_view icon, float price, int level,
                     Delivery delivery, FurnitureKind kind) {
  return {name, description, icon, price, level, delivery, {}, kind};
}

// Rows appear in the shop in the order written, which is not sorted by level: drink_orange_juice
// (price 21, level 16) stands before drink_green_tea (16.5, level 6). Each category has an entry
// at level 1, so no tab starts out without one. Icon names must stay unique, since icons are
// registered under them. Numbers in a description, such as the shelf's four tiers, are plain text
// and do not shape the model, which follows the FurnitureKind.
std::vector<CatalogueCategory> Build() {
  return {
      {"饮料",
       {
           Good("矿泉水", "清凉解渴的天然矿泉水，550毫升装。", "drink_water", 1.0f, 1,
                {K::Bottle, 0x9FD3F0, 0xFFFFFF, 0x2F6FA8}),
           Good("可乐", "冰镇后更爽口的经典可乐。", "drink_cola", 1.5f, 1, {K::Can, 0xD23A2F, 0xD8DCE0, 0xFFFFFF}),
           Good("橙汁", "果肉满满的橙汁，富含维生素C。", "drink_orange_juice", 21.0f, 16,
                {K::Bottle, 0xF29A2E, 0x3FAE5A, 0xFFF3D6, 0.95f}),
           Good("绿茶", "清香回甘的瓶装绿茶，无糖更健康。", "drink_green_tea", 16.5f, 6,
                {K::Bottle, 0x8DB255, 0x2F6B3A, 0xF4F1DE, 1.02f}),
           Good("柠檬汽水", "酸甜冒泡的柠檬味汽水。", "drink_lemon_soda", 22.5f, 29,
                {K::Can, 0xF4D03F, 0xD8DCE0, 0x3FAE5A}),
           Good("罐装咖啡", "提神醒脑的香浓拿铁咖啡。", "drink_coffee", 39.0f, 54,
                {K::Can, 0x6B4A33, 0xD8DCE0, 0xE9D8B4, 0.9f}),
           Good("啤酒", "麦香浓郁的冰爽啤酒，聚会必备。", "drink_beer", 72.0f, 95,
                {K::Can, 0xE2B33C, 0xD8DCE0, 0x2C5A3A, 1.1f}),
           Good("红酒", "果香醇厚的进口干红葡萄酒。", "drink_red_wine", 144.0f, 150,
                {K::Bottle, 0x6B1E2E, 0x2B2B2B, 0xF4E9D8, 1.05f}),
       }},
      {"零食",
       {
           Good("薯片", "香脆可口的原味薯片。", "snack_chips", 9.0f, 1, {K::Bag, 0xF2C14E, 0xD8443A, 0xFFFFFF}),
           Good("巧克力饼干", "浓郁巧克力夹心的酥脆饼干。", "snack_cookies", 18.0f, 10,
                {K::Box, 0x6B4A33, 0xE9C46A, 0xFFF6E0, 0.85f}),
           Good("水果糖", "五颜六色的水果硬糖，小朋友的最爱。", "snack_candy", 15.0f, 13,
                {K::Bag, 0xF4A6C6, 0x8E6C8A, 0xFFFFFF, 0.85f}),
           Good("早餐麦片", "营养早餐麦片，配牛奶更香。", "snack_cereal", 33.0f, 38,
                {K::Box, 0xE9C46A, 0xC8433A, 0xFFF6E0, 1.1f}),
           Good("混合坚果", "精选混合坚果，健康又饱腹。", "snack_nuts", 54.0f, 70,
                {K::Jar, 0xB07A4F, 0x3F6B4B, 0xF4F1DE}),
           Good("海苔", "薄脆咸香的烤海苔片。", "snack_seaweed", 31.5f, 48,
                {K::Bag, 0x2F4A36, 0x6A994E, 0xF4F1DE, 0.9f}),
           Good("巧克力", "丝滑浓醇的牛奶巧克力礼盒。", "snack_chocolate", 105.0f, 128,
                {K::Box, 0x5A2E1F, 0xD8443A, 0xF2C14E, 0.8f}),
           Good("茶叶礼盒", "精选高山绿茶，送礼自饮两相宜。", "snack_tea_gift", 264.0f, 200,
                {K::Box, 0x2F6B3A, 0xC8A24A, 0xFFF6E0, 1.05f}),
       }},
      {"乳制品与冷冻",
       {
           Good("纯牛奶", "新鲜纯牛奶，一升装。", "dairy_milk", 9.5f, 1, {K::Carton, 0xF6F4EE, 0x3C7DC4, 0x9CC8EE}),
           Good("原味酸奶", "浓稠顺滑的原味酸奶。", "dairy_yogurt", 13.5f, 3,
                {K::Tub, 0xFBF8F1, 0x3C7DC4, 0xF4A6C6, 0.9f}),
           Good("巧克力牛奶", "香甜可口的巧克力牛奶。", "dairy_chocolate_milk", 24.0f, 24,
                {K::Carton, 0x8B5A2B, 0xF2C14E, 0xE9D8B4, 0.9f}),
           Good("奶酪片", "切片奶酪，做三明治刚刚好。", "dairy_cheese", 36.0f, 43,
                {K::Box, 0xF2C14E, 0x3C7DC4, 0xFFF6E0, 0.8f}),
           Good("香草冰淇淋", "香草味家庭装冰淇淋。", "frozen_ice_cream", 48.0f, 65,
                {K::Tub, 0xF3E6D0, 0x8E6C8A, 0xFFF6E0, 1.2f}),
           Good("速冻水饺", "猪肉白菜馅，煮几分钟就好。", "frozen_dumplings", 60.0f, 82,
                {K::Bag, 0xE6F3F8, 0x3C7DC4, 0xD8443A, 1.15f}),
           Good("冷冻披萨", "芝士满满的意式冷冻披萨。", "frozen_pizza", 96.0f, 121,
                {K::Box, 0xD8443A, 0xF2C14E, 0xFFF6E0, 1.1f}),
           Good("冷冻虾仁", "个大饱满的冷冻虾仁，解冻即烹。", "frozen_shrimp", 180.0f, 171,
                {K::Bag, 0xF4A38C, 0x3C7DC4, 0xFFFFFF, 1.05f}),
           Good("冷冻牛排", "肉质鲜嫩的原切牛排，两片装。", "frozen_steak", 198.0f, 178,
                {K::Box, 0x8B2F2F, 0x3C7DC4, 0xF4F1DE, 0.95f}),
           Good("进口奶粉", "营养均衡的进口全脂奶粉，一罐九百克。", "dairy_milk_powder", 216.0f, 186,
                {K::Jar, 0xFBF8F1, 0xD8A03C, 0x3C7DC4, 1.1f}),
       }},
      {"食品杂货",
       {
           Good("红苹果", "脆甜多汁的红富士苹果。", "grocery_apple", 4.5f, 1, {K::Fruit, 0xD23A2F, 0x4E8F3A, 0xD23A2F}),
           Good("方便面", "红烧牛肉味杯面，三分钟即食。", "grocery_cup_noodles", 7.5f, 1,
                {K::Tub, 0xD8443A, 0xF2C14E, 0xFFF6E8}),
           Good("柠檬", "清香微酸的新鲜柠檬。", "grocery_lemon", 6.0f, 6,
                {K::Fruit, 0xF4D03F, 0x4E8F3A, 0xF4D03F, 0.85f}),
           Good("大米", "东北珍珠米，颗粒饱满。", "grocery_rice", 66.0f, 89,
                {K::Bag, 0xF1EDE2, 0x3FAE5A, 0xC8433A, 1.2f}),
           Good("番茄酱", "酸甜浓郁的番茄酱，薯条的好搭档。", "grocery_ketchup", 27.0f, 34,
                {K::Bottle, 0xC8433A, 0x2F6B3A, 0xFFF3D6, 0.8f}),
           Good("花生油", "纯正压榨花生油，香气扑鼻。", "grocery_peanut_oil", 90.0f, 114,
                {K::Bottle, 0xE8C547, 0xC8433A, 0xFFF6D8, 1.05f}),
           Good("蜂蜜", "天然百花蜂蜜，香甜醇厚。", "grocery_honey", 114.0f, 135,
                {K::Jar, 0xE2A23C, 0x7C5234, 0xFFF3D6}),
           Good("草莓果酱", "果粒满满的草莓果酱。", "grocery_jam", 75.0f, 102,
                {K::Jar, 0xB2323A, 0xE9D8B4, 0xFFF3D6, 0.9f}),
           Good("咖啡豆", "中度烘焙的阿拉比卡咖啡豆。", "grocery_coffee_beans", 156.0f, 157,
                {K::Bag, 0x4A2E1F, 0xC8A24A, 0xF4E9D8}),
           Good("橄榄油", "特级初榨橄榄油，凉拌煎炒都合适。", "grocery_olive_oil", 168.0f, 164,
                {K::Bottle, 0x7A8B2E, 0x2F4A1E, 0xF4F1DE, 1.04f}),
       }},
      {"日用品",
       {
           Good("抽纸", "柔软亲肤的抽纸，一包一百抽。", "home_tissues", 15.0f, 3,
                {K::Box, 0x7FB3D5, 0xFFFFFF, 0xFFFFFF}),
           Good("牙膏", "清新薄荷味牙膏，守护每一颗牙齿。", "home_toothpaste", 9.0f, 1,
                {K::Tube, 0xFBF8F1, 0x3C7DC4, 0x9CC8EE}),
           Good("香皂", "温和滋润的香皂，洗手更干净。", "home_soap", 19.5f, 20,
                {K::Box, 0xF4A6C6, 0xFFFFFF, 0xFFF6F8, 0.6f}),
           Good("洗发水", "柔顺去屑洗发水，秀发更亮丽。", "home_shampoo", 84.0f, 108,
                {K::Bottle, 0xB887C9, 0xFFFFFF, 0xF7E8FA}),
           Good("卷纸", "三层加厚卷纸，八卷装。", "home_toilet_paper", 51.0f, 76,
                {K::Roll, 0xFFFFFF, 0x3C7DC4, 0xF2C14E, 0.95f}),
           Good("洗洁精", "去油不伤手的柠檬洗洁精。", "home_dish_soap", 42.0f, 59,
                {K::Bottle, 0x6AC36A, 0xF2C14E, 0xFFFFFF, 0.92f}),
           Good("洗衣液", "深层洁净的薰衣草洗衣液。", "home_laundry", 126.0f, 142,
                {K::Bottle, 0x2A9D8F, 0xFFFFFF, 0xE6F3F8, 1.05f}),
           Good("电动牙刷", "声波电动牙刷，附两个替换刷头。", "home_electric_toothbrush", 240.0f, 193,
                {K::Box, 0x3C7DC4, 0xFFFFFF, 0xE6F3F8, 0.9f}),
       }},
      {"家具与装饰",
       {
           Piece("货架", "四层金属货架，每层六个货位。", "shelf_unit", 120.0f, 1, Delivery::BigBox, F::Shelf),
           Piece("冷藏柜", "玻璃门冷藏柜，饮料和乳制品的好去处。", "fridge", 300.0f, 13, Delivery::BigBox, F::Fridge),
           Piece("冷冻柜", "卧式冷冻柜，冰淇淋和速冻食品的家。", "freezer", 350.0f, 34, Delivery::BigBox, F::Freezer),
           Piece("高货架", "五层加高货架，每层七个货位。", "tall_shelf", 260.0f, 76, Delivery::BigBox, F::TallShelf),
           Piece("绿植", "一盆常青绿植，让店里更有生气。", "decor_plant", 40.0f, 1, Delivery::Placeable, F::Plant),
           Piece("鲜花", "一盆盛开的鲜花，顾客看了心情好。", "decor_flowers", 30.0f, 20, Delivery::Placeable,
                 F::FlowerPot),
           Piece("垃圾桶", "带盖的不锈钢脚踏垃圾桶。", "decor_trash_bin", 25.0f, 1, Delivery::Placeable, F::TrashBin),
       }},
  };
}

}  // namespace

const std::vector<CatalogueCategory>& CatalogueData::Categories() {
  // Built on the first call and kept until the program ends, so callers may hold references into
  // it. Initialisation of a local static is thread-safe, and building on demand avoids depending
  // on the order in which globals of different source files are set up.
  static const std::vector<CatalogueCategory> kCategories = Build();
  return kCategories;
}

}  // namespace game
