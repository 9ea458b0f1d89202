/*
 * Holds the fixed word pools that the corpus generator draws from, as constexpr arrays in static
 * storage, and hands them out through accessors returning spans and views. Because the storage
 * lives for the whole program, callers can keep the views without copying. The arrays are only
 * read; the drawing and combining happen in their callers.
 */
#include "maker/vocabulary.h"

#include <array>

namespace bench::vocabulary {
namespace {

// The declared size must match the list: a longer list fails to compile, while a shorter one
// leaves empty views at the end that callers would then draw.
constexpr std::array<std::string_view, 56> kNouns = {
    "item",    "hero",    "skill",     "buff",     "quest", "shop",     "reward",   "monster",
    "stage",   "dungeon", "guild",     "mail",     "task",  "achieve",  "vip",      "pet",
    "equip",   "gem",     "rune",      "talent",   "mount", "wing",     "title",    "fashion",
    "arena",   "boss",    "chapter",   "npc",      "drop",  "recharge", "activity", "signIn",
    "lottery", "chest",   "formation", "artifact", "relic", "card",     "recipe",   "craft",
    "fishing", "farm",    "building",  "tech",     "troop", "battle",   "world",    "map",
    "dialog",  "guide",   "avatar",    "frame",    "emoji", "season",   "pass",     "fund"};

constexpr std::array<std::string_view, 28> kSuffixes = {
    "Config", "Level",  "Star",  "Upgrade", "Reward",  "Cost",      "Attr",
    "Base",   "Rank",   "Group", "Pool",    "Limit",   "Info",      "Exchange",
    "Unlock", "Event",  "Score", "Prop",    "Effect",  "Condition", "Weight",
    "Daily",  "Weekly", "Bonus", "Open",    "Refresh", "Target",    "Node"};

// The outer braces belong to std::array and the inner ones to its element array, so that each pair
// initialises one FieldWord.
constexpr std::array<FieldWord, 64> kFields = {{
    {"name", "名称"},
    {"desc", "描述"},
    {"icon", "图标"},
    {"level", "等级"},
    {"quality", "品质"},
    {"price", "价格"},
    {"cost", "消耗"},
    {"reward", "奖励"},
    {"count", "数量"},
    {"type", "类型"},
    {"subType", "子类型"},
    {"weight", "权重"},
    {"rate", "概率"},
    {"duration", "持续时间"},
    {"cooldown", "冷却时间"},
    {"attack", "攻击力"},
    {"defense", "防御力"},
    {"hp", "生命值"},
    {"speed", "速度"},
    {"crit", "暴击率"},
    {"dodge", "闪避率"},
    {"exp", "经验"},
    {"gold", "金币"},
    {"diamond", "钻石"},
    {"limit", "上限"},
    {"order", "排序"},
    {"groupId", "分组编号"},
    {"nextId", "下一级编号"},
    {"unlockLevel", "解锁等级"},
    {"openDay", "开放天数"},
    {"startTime", "开始时间"},
    {"endTime", "结束时间"},
    {"model", "模型"},
    {"effect", "特效"},
    {"sound", "音效"},
    {"items", "道具列表"},
    {"params", "参数"},
    {"targets", "目标"},
    {"conditions", "条件"},
    {"star", "星级"},
    {"camp", "阵营"},
    {"job", "职业"},
    {"range", "范围"},
    {"power", "战力"},
    {"maxCount", "最大数量"},
    {"minLevel", "最低等级"},
    {"maxLevel", "最高等级"},
    {"dropId", "掉落编号"},
    {"skillIds", "技能列表"},
    {"buffIds", "状态列表"},
    {"mapId", "地图编号"},
    {"npcId", "NPC编号"},
    {"posX", "坐标X"},
    {"posY", "坐标Y"},
    {"scale", "缩放"},
    {"color", "颜色"},
    {"tips", "提示"},
    {"showType", "显示类型"},
    {"jumpId", "跳转编号"},
    {"vipLevel", "VIP等级"},
    {"dailyTimes", "每日次数"},
    {"resetType", "重置类型"},
    {"priority", "优先级"},
    {"ratio", "系数"},
}};

// Each entry is a second line that follows a field remark.
constexpr std::array<std::string_view, 14> kRemarkNotes = {
    "0表示不限制",    "单位：毫秒",       "单位：秒",         "格式：道具ID,数量",
    "填-1表示永久",   "万分比",           "1服务器 2客户端",  "多个用逗号分隔",
    "对应item表的id", "为空则使用默认值", "只在活动期间生效", "仅限新服",
    "策划备注：待定", "数值组调整过",
};

// Stems mix underscores and slashes.
constexpr std::array<std::string_view, 16> kKeyStems = {
    "icon_item",  "icon_skill", "prefab/ui/panel", "effect/hit", "effect/buff", "model/hero",
    "sound/ui",   "bgm/scene",  "atlas/common",    "spine/role", "texture/bg",  "icon/head",
    "prefab/npc", "anim/idle",  "fx/explosion",    "ui/btn"};

constexpr std::array<std::string_view, 18> kEnums = {
    "fire",   "water", "wind", "earth",  "light", "dark",   "melee", "ranged", "magic",
    "normal", "rare",  "epic", "legend", "daily", "weekly", "once",  "server", "client"};

// notesSheet writes a leading run of these, one per row in column A, at least three of them.
constexpr std::array<std::string_view, 8> kNotes = {
    "本表由策划维护，修改前请先沟通。",
    "第一行：字段类型；第二行：字段说明；第三行：字段名；第四行：使用端。",
    "使用端：s表示仅服务器，c表示仅客户端，all表示双端。",
    "列表类型用英文逗号分隔，不要有空格。",
    "新增字段请追加在最后一列。",
    "编号规则：类型×100000 + 序号。",
    "更新记录：调整了部分数值，详见版本说明。",
    "如有疑问请联系数值组。",
};

// Adjacent literals are joined into one string; the short single-character pieces only continue
// it. Since every character takes three bytes, any slice must start and end at a multiple of three
// to stay on character boundaries.
constexpr std::string_view kHan =
    "的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工也能下过子"
    "说"
    "产种面而方后多定行学法所民得经十三之进着等部度家电力里如水化高自二理起小物现实加量都两体制机当"
    "使"
    "点从业本去把性好应开它合还因由其些然前外天政四日那社义事平形相全表间样与关各重新线内数正心反你"
    "明"
    "看原又么利比或但质气第向道命此变条只没结解问意建月公无系军很情者最立代想已通并提直题党程展五果"
    "料"
    "象员革位入常文总次品式活设及管特件长求老头基资边流路级少图山统接知较将组见计别她手角期根论运农"
    "指"
    "几九区强放决西被干做必战先回则任取据处队南给色光门即保治北造百规热领七海口东导器压志世金增争济"
    "阶"
    "火龙剑灵神魔兽宝石甲盾弓箭药丹符阵法术技能星辰风雷冰霜血影暗圣王者英雄骑士猎人刺客";

// Four full-width marks, three bytes each, twelve bytes in all.
constexpr std::string_view kPunct = "，。、：";

}  // namespace

// Each accessor returns a view of static storage, valid for the whole run.
std::span<const std::string_view> tableNouns() { return kNouns; }
std::span<const std::string_view> tableSuffixes() { return kSuffixes; }
std::span<const FieldWord> fieldWords() { return kFields; }
std::span<const std::string_view> remarkNotes() { return kRemarkNotes; }
std::span<const std::string_view> asciiKeyStems() { return kKeyStems; }
std::span<const std::string_view> enumWords() { return kEnums; }
std::span<const std::string_view> notesLines() { return kNotes; }
// Returned as one string, not as a span, so callers step through it by byte offset.
std::string_view hanCharacters() { return kHan; }
std::string_view hanPunctuation() { return kPunct; }

}  // namespace bench::vocabulary
