/*
 * Holds the names of BACnet engineering-unit values 0 to 236 in a table indexed by value, and
 * builds the unit picker's categories from it at compile time. Desc_Unit reads that table
 * directly, while each picker item gets its name through listName, which can swap in a different
 * text for a value. Each category is a constexpr array of items in the picker's own order, and
 * kCategories pairs a title with a span over one of those arrays. Every table has static storage,
 * so the spans handed out stay valid for the whole run.
 */
#include "core/rules/bacnet_units.h"

#include <array>

namespace sw::rules {

namespace {
// Names by value, 0 to 236; 207 has none.
constexpr std::array<std::string_view, 237> kUnitNames{{
    "square-meters",                         // 0
    "square-feet",                           // 1
    "milliamperes",                          // 2
    "amperes",                               // 3
    "ohms",                                  // 4
    "volts",                                 // 5
    "kilovolts",                             // 6
    "megavolts",                             // 7
    "volt-amperes",                          // 8
    "kilovolt-amperes",                      // 9
    "megavolt-amperes",                      // 10
    "volt-amperes-reactive",                 // 11
    "kilovolt-amperes-reactive",             // 12
    "megavolt-amperes-reactive",             // 13
    "degrees-phase",                         // 14
    "power-factor",                          // 15
    "joules",                                // 16
    "kilojoules",                            // 17
    "watt-hours",                            // 18
    "kilowatt-hours",                        // 19
    "btus",                                  // 20
    "therms",                                // 21
    "ton-hours",                             // 22
    "joules-per-kilogram-dry-air",           // 23
    "btus-per-pound-dry-air",                // 24
    "cycles-per-hour",                       // 25
    "cycles-per-minute",                     // 26
    "hertz",                                 // 27
    "grams-of-water-per-kilogram-dry-air",   // 28
    "percent-relative-humidity",             // 29
    "millimeters",                           // 30
    "meters",                                // 31
    "inches",                                // 32
    "feet",                                  // 33
    "watts-per-square-foot",                 // 34
    "watts-per-square-meter",                // 35
    "lumens",                                // 36
    "luxes",                                 // 37
    "foot-candles",                          // 38
    "kilograms",                             // 39
    "pounds-mass",                           // 40
    "tons",                                  // 41
    "kilograms-per-second",                  // 42
    "kilograms-per-minute",                  // 43
    "kilograms-per-hour",                    // 44
    "pounds-mass-per-minute",                // 45
    "pounds-mass-per-hour",                  // 46
    "watts",                                 // 47
    "kilowatts",                             // 48
    "megawatts",                             // 49
    "btus-per-hour",                         // 50
    "horsepower",                            // 51
    "tons-refrigeration",                    // 52
    "pascals",                               // 53
    "kilopascals",                           // 54
    "bars",                                  // 55
    "pounds-force-per-square-inch",          // 56
    "centimeters-of-water",                  // 57
    "inches-of-water",                       // 58
    "millimeters-of-mercury",                // 59
    "centimeters-of-mercury",                // 60
    "inches-of-mercury",                     // 61
    "degrees-Celsius",                       // 62
    "degrees-Kelvin",                        // 63
    "degrees-Fahrenheit",                    // 64
    "degree-days-Celsius",                   // 65
    "degree-days-Fahrenheit",                // 66
    "years",                                 // 67
    "months",                                // 68
    "weeks",                                 // 69
    "days",                                  // 70
    "hours",                                 // 71
    "minutes",                               // 72
    "seconds",                               // 73
    "meters-per-second",                     // 74
    "kilometers-per-hour",                   // 75
    "feet-per-second",                       // 76
    "feet-per-minute",                       // 77
    "miles-per-hour",                        // 78
    "cubic-feet",                            // 79
    "cubic-meters",                          // 80
    "imperial-gallons",                      // 81
    "liters",                                // 82
    "us-gallons",                            // 83
    "cubic-feet-per-minute",                 // 84
    "cubic-meters-per-second",               // 85
    "imperial-gallons-per-minute",           // 86
    "liters-per-second",                     // 87
    "liters-per-minute",                     // 88
    "us-gallons-per-minute",                 // 89
    "degrees-angular",                       // 90
    "degrees-Celsius-per-hour",              // 91
    "degrees-Celsius-per-minute",            // 92
    "degrees-Fahrenheit-per-hour",           // 93
    "degrees-Fahrenheit-per-minute",         // 94
    "no-units",                              // 95
    "parts-per-million",                     // 96
    "parts-per-billion",                     // 97
    "percent",                               // 98
    "percent-per-second",                    // 99
    "per-minute",                            // 100
    "per-second",                            // 101
    "psi-per-degree-Fahrenheit",             // 102
    "radians",                               // 103
    "revolutions-per-minute",                // 104
    "currency1",                             // 105
    "currency2",                             // 106
    "currency3",                             // 107
    "currency4",                             // 108
    "currency5",                             // 109
    "currency6",                             // 110
    "currency7",                             // 111
    "currency8",                             // 112
    "currency9",                             // 113
    "currency10",                            // 114
    "square-inches",                         // 115
    "square-centimeters",                    // 116
    "btus-per-pound",                        // 117
    "centimeters",                           // 118
    "pounds-mass-per-second",                // 119
    "delta-degrees-Fahrenheit",              // 120
    "delta-degrees-Kelvin",                  // 121
    "kilohms",                               // 122
    "megohms",                               // 123
    "millivolts",                            // 124
    "kilojoules-per-kilogram",               // 125
    "megajoules",                            // 126
    "joules-per-degree-Kelvin",              // 127
    "joules-per-kilogram-degree-Kelvin",     // 128
    "kilohertz",                             // 129
    "megahertz",                             // 130
    "per-hour",                              // 131
    "milliwatts",                            // 132
    "hectopascals",                          // 133
    "millibars",                             // 134
    "cubic-meters-per-hour",                 // 135
    "liters-per-hour",                       // 136
    "kilowatt-hours-per-square-meter",       // 137
    "kilowatt-hours-per-square-foot",        // 138
    "megajoules-per-square-meter",           // 139
    "megajoules-per-square-foot",            // 140
    "watts-per-square-meter-degree-kelvin",  // 141
    "cubic-feet-per-second",                 // 142
    "percent-obscuration-per-foot",          // 143
    "percent-obscuration-per-meter",         // 144
    "milliohms",                             // 145
    "megawatt-hours",                        // 146
    "kilo-btus",                             // 147
    "mega-btus",                             // 148
    "kilojoules-per-kilogram-dry-air",       // 149
    "megajoules-per-kilogram-dry-air",       // 150
    "kilojoules-per-degree-Kelvin",          // 151
    "megajoules-per-degree-Kelvin",          // 152
    "newton",                                // 153
    "grams-per-second",                      // 154
    "grams-per-minute",                      // 155
    "tons-per-hour",                         // 156
    "kilo-btus-per-hour",                    // 157
    "hundredths-seconds",                    // 158
    "milliseconds",                          // 159
    "newton-meters",                         // 160
    "millimeters-per-second",                // 161
    "millimeters-per-minute",                // 162
    "meters-per-minute",                     // 163
    "meters-per-hour",                       // 164
    "cubic-meters-per-minute",               // 165
    "meters-per-second-per-second",          // 166
    "amperes-per-meter",                     // 167
    "amperes-per-square-meter",              // 168
    "ampere-square-meters",                  // 169
    "farads",                                // 170
    "henrys",                                // 171
    "ohm-meters",                            // 172
    "siemens",                               // 173
    "siemens-per-meter",                     // 174
    "teslas",                                // 175
    "volts-per-degree-Kelvin",               // 176
    "volts-per-meter",                       // 177
    "webers",                                // 178
    "candelas",                              // 179
    "candelas-per-square-meter",             // 180
    "degrees-Kelvin-per-hour",               // 181
    "degrees-Kelvin-per-minute",             // 182
    "joule-seconds",                         // 183
    "radians-per-second",                    // 184
    "square-meters-per-Newton",              // 185
    "kilograms-per-cubic-meter",             // 186
    "newton-seconds",                        // 187
    "newtons-per-meter",                     // 188
    "watts-per-meter-per-degree-Kelvin",     // 189
    "microsiemens",                          // 190
    "cubic-feet-per-hour",                   // 191
    "us-gallons-per-hour",                   // 192
    "kilometers",                            // 193
    "micrometers",                           // 194
    "grams",                                 // 195
    "milligrams",                            // 196
    "milliliters",                           // 197
    "milliliters-per-second",                // 198
    "decibels",                              // 199
    "decibels-millivolt",                    // 200
    "decibels-volt",                         // 201
    "millisiemens",                          // 202
    "watt-hours-reactive",                   // 203
    "kilowatt-hours-reactive",               // 204
    "megawatt-hours-reactive",               // 205
    "millimeters-of-water",                  // 206
    "",                                      // 207
    "grams-per-gram",                        // 208
    "kilograms-per-kilogram",                // 209
    "grams-per-kilogram",                    // 210
    "milligrams-per-gram",                   // 211
    "milligrams-per-kilogram",               // 212
    "grams-per-milliliter",                  // 213
    "grams-per-liter",                       // 214
    "milligrams-per-liter",                  // 215
    "micrograms-per-liter",                  // 216
    "grams-per-cubic-meter",                 // 217
    "milligrams-per-cubic-meter",            // 218
    "micrograms-per-cubic-meter",            // 219
    "nanograms-per-cubic-meter",             // 220
    "grams-per-cubic-centimeter",            // 221
    "becquerels",                            // 222
    "kilobecquerels",                        // 223
    "megabecquerels",                        // 224
    "gray",                                  // 225
    "milligray",                             // 226
    "microgray",                             // 227
    "sieverts",                              // 228
    "millisieverts",                         // 229
    "microsieverts",                         // 230
    "microsieverts-per-hour",                // 231
    "decibels-a",                            // 232
    "nephelometric-turbidity-unit",          // 233
    "pH",                                    // 234
    "grams-per-square-meter",                // 235
    "minutes-per-degree-kelvin",             // 236
}};

// The picker shows four values under names of its own.
constexpr std::string_view listName(int value) {
    switch (value) {
        case 139:
            return "megajoules-per-square-meter";
        case 140:
            return "megajoules-per-square-foot";
        case 172:
            // The picker shows "ohms-meters" for 172, while Desc_Unit returns the table's
            // "ohm-meters".
            return "ohms-meters";
        case 207:
            // The table slot for 207 is empty, so the picker's "per-mille" is the only name this
            // value gets anywhere.
            return "per-mille";
        default:
            // Any other value is read straight from the table. item() is the only caller, and it
            // runs inside constexpr initializers, so an index outside 0 to 236 would stop
            // compilation instead of reading past the array.
            return kUnitNames[static_cast<std::size_t>(value)];
    }
}

// Builds one picker entry: the stored value plus the name shown. For example, item(62) gives {62,
// "degrees-Celsius"} and item(207) gives {207, "per-mille"}.
constexpr EngineeringUnitItem item(int value) { return {value, listName(value)}; }

// Holds one unit, 166 (meters-per-second-per-second). A one-element array is still needed because
// the category stores a span over it.
constexpr std::array<EngineeringUnitItem, 1> kAcceleration{{
    item(166),
}};
// List order is not value order here: 0 and 116 (square meters and centimeters) come before 1 and
// 115 (square feet and inches).
constexpr std::array<EngineeringUnitItem, 4> kArea{{
    item(0),
    item(116),
    item(1),
    item(115),
}};
// Holds the ten generic currency values 105 to 114, in value order.
constexpr std::array<EngineeringUnitItem, 10> kCurrency{{
    item(105),
    item(106),
    item(107),
    item(108),
    item(109),
    item(110),
    item(111),
    item(112),
    item(113),
    item(114),
}};
// Holds 35 units, mixing low values 2 to 15 with later ones from 122 to 202. Related units sit
// together, for example 4, 172, 145, 122 and 123 for the ohm family. The decibel values 199 to 201
// also belong here.
constexpr std::array<EngineeringUnitItem, 35> kElectrical{{
    item(2),   item(3),   item(167), item(168), item(169), item(199), item(200),
    item(201), item(170), item(171), item(4),   item(172), item(145), item(122),
    item(123), item(190), item(202), item(173), item(174), item(175), item(5),
    item(124), item(6),   item(7),   item(8),   item(9),   item(10),  item(11),
    item(12),  item(13),  item(176), item(177), item(14),  item(15),  item(178),
}};
// Later values sit next to related early ones: 125 and 126 follow 16 and 17 (joules, kilojoules),
// and the reactive watt-hour values 203 to 205 follow 146 (megawatt-hours).
constexpr std::array<EngineeringUnitItem, 15> kEnergy{{
    item(16),
    item(17),
    item(125),
    item(126),
    item(18),
    item(19),
    item(146),
    item(203),
    item(204),
    item(205),
    item(20),
    item(147),
    item(148),
    item(21),
    item(22),
}};
// Lists the three per-kilogram-dry-air values 23, 149 and 150 first, then the per-pound values 24
// and 117.
constexpr std::array<EngineeringUnitItem, 5> kEnthalpy{{
    item(23),
    item(149),
    item(150),
    item(24),
    item(117),
}};
// Lists the per-degree-Kelvin values 127, 151 and 152, then 128, which is per kilogram and degree
// Kelvin.
constexpr std::array<EngineeringUnitItem, 4> kEntropy{{
    item(127),
    item(151),
    item(152),
    item(128),
}};
// Holds one unit, 153 (newton).
constexpr std::array<EngineeringUnitItem, 1> kForce{{
    item(153),
}};
// Lists cycles per hour and per minute, then hertz to megahertz (27, 129, 130), with 131
// (per-hour) last.
constexpr std::array<EngineeringUnitItem, 6> kFrequency{{
    item(25),
    item(26),
    item(27),
    item(129),
    item(130),
    item(131),
}};
// Holds 28 (grams of water per kilogram of dry air) and 29 (percent relative humidity).
constexpr std::array<EngineeringUnitItem, 2> kHumidity{{
    item(28),
    item(29),
}};
// Starts with 194 (micrometers) and lists 193 (kilometers) before 31 (meters). The imperial 32 and
// 33 (inches, feet) close the list.
constexpr std::array<EngineeringUnitItem, 7> kLength{{
    item(194),
    item(30),
    item(118),
    item(193),
    item(31),
    item(32),
    item(33),
}};
// Lists the candela values 179 and 180 first, followed by 34 to 38. That range includes
// watts-per-square-foot and watts-per-square-meter as well as lumens, luxes and foot-candles.
constexpr std::array<EngineeringUnitItem, 7> kLight{{
    item(179),
    item(180),
    item(34),
    item(35),
    item(36),
    item(37),
    item(38),
}};
// Runs from small to large metric units, 196, 195 and 39 (milli, grams, kilograms), then 40
// (pounds-mass) and 41 (tons).
constexpr std::array<EngineeringUnitItem, 5> kMass{{
    item(196),
    item(195),
    item(39),
    item(40),
    item(41),
}};
// Lists grams, kilograms and pounds-mass, each per second, minute and hour where present: 154,
// 155, 42, 43, 44, 119, 45, 46. The list ends with 156 (tons-per-hour).
constexpr std::array<EngineeringUnitItem, 9> kMassFlow{{
    item(154),
    item(155),
    item(42),
    item(43),
    item(44),
    item(119),
    item(45),
    item(46),
    item(156),
}};
// Lists milliwatts to megawatts (132, 47, 48, 49), then the BTU rates 50 and 157, then 51
// (horsepower) and 52 (tons-refrigeration).
constexpr std::array<EngineeringUnitItem, 8> kPower{{
    item(132),
    item(47),
    item(48),
    item(49),
    item(50),
    item(157),
    item(51),
    item(52),
}};
// Places 206 (millimeters-of-water) just before 57 and 58, the other water columns. The mercury
// columns 59 to 61 close the list.
constexpr std::array<EngineeringUnitItem, 12> kPressure{{
    item(53),
    item(133),
    item(54),
    item(134),
    item(55),
    item(56),
    item(206),
    item(57),
    item(58),
    item(59),
    item(60),
    item(61),
}};
// The Kelvin rates 181 and 182 follow 63 (Kelvin), and the deltas 120 and 121 come last. The
// Celsius and Fahrenheit rates 91 to 94 are in Other, not here.
constexpr std::array<EngineeringUnitItem, 9> kTemperature{{
    item(62),
    item(63),
    item(181),
    item(182),
    item(64),
    item(65),
    item(66),
    item(120),
    item(121),
}};
// Lists years down to seconds (67 to 73), then the finer 158 (hundredths-seconds) and 159
// (milliseconds).
constexpr std::array<EngineeringUnitItem, 9> kTime{{
    item(67),
    item(68),
    item(69),
    item(70),
    item(71),
    item(72),
    item(73),
    item(158),
    item(159),
}};
// Holds one unit, 160 (newton-meters).
constexpr std::array<EngineeringUnitItem, 1> kTorque{{
    item(160),
}};
// Lists the metric rates 161, 162, 74, 163, 164 and 75, then the feet rates 76 and 77, then 78
// (miles-per-hour).
constexpr std::array<EngineeringUnitItem, 9> kVelocity{{
    item(161),
    item(162),
    item(74),
    item(163),
    item(164),
    item(75),
    item(76),
    item(77),
    item(78),
}};
// Places 197 (milliliters) between 81 (imperial-gallons) and 82 (liters).
constexpr std::array<EngineeringUnitItem, 6> kVolume{{
    item(79),
    item(80),
    item(81),
    item(197),
    item(82),
    item(83),
}};
// Groups rates by volume unit: cubic feet, cubic meters, imperial gallons, milliliters and liters,
// and US gallons. Within each group the rates go per second, minute and hour where the enumeration
// has them.
constexpr std::array<EngineeringUnitItem, 13> kVolumetricFlow{{
    item(142),
    item(84),
    item(191),
    item(85),
    item(165),
    item(135),
    item(86),
    item(198),
    item(87),
    item(88),
    item(136),
    item(89),
    item(192),
}};
// Holds 59 units: angles, the Celsius and Fahrenheit rates, densities, ratios, speeds of rotation,
// and every value from 207 to 236.
constexpr std::array<EngineeringUnitItem, 59> kOther{{
    item(90),  item(91),  item(92),  item(93),  item(94),  item(183), item(186), item(137),
    item(138), item(139), item(140), item(95),  item(187), item(188), item(96),  item(97),
    item(98),  item(143), item(144), item(99),  item(100), item(101), item(102), item(103),
    item(184), item(104), item(185), item(189), item(141), item(207), item(208), item(209),
    item(210), item(211), item(212), item(213), item(214), item(215), item(216), item(217),
    item(218), item(219), item(220), item(221), item(222), item(223), item(224), item(225),
    item(226), item(227), item(228), item(229), item(230), item(231), item(232), item(233),
    item(234), item(235), item(236),
}};

// Holds 23 categories, in alphabetical order by title with Other last. Their array sizes add up to
// 237, one entry for each value from 0 to 236.
constexpr std::array<EngineeringUnitCategory, 23> kCategories{{
    {"Acceleration", kAcceleration},
    {"Area", kArea},
    {"Currency", kCurrency},
    {"Electrical", kElectrical},
    {"Energy", kEnergy},
    {"Enthalpy", kEnthalpy},
    {"Entropy", kEntropy},
    {"Force", kForce},
    {"Frequency", kFrequency},
    {"Humidity", kHumidity},
    {"Length", kLength},
    {"Light", kLight},
    {"Mass", kMass},
    {"Mass Flow", kMassFlow},
    {"Power", kPower},
    {"Pressure", kPressure},
    {"Temperature", kTemperature},
    {"Time", kTime},
    {"Torque", kTorque},
    {"Velocity", kVelocity},
    {"Volume", kVolume},
    {"Volumetric Flow", kVolumetricFlow},
    {"Other", kOther},
}};

}  // namespace

// Returns "unknown" for values out of range, negative ones included, and for the empty slot. So
// Desc_Unit(237) and Desc_Unit(207) both return "unknown", while Desc_Unit(64) returns
// "degrees-Fahrenheit". It never goes through listName.
std::string_view Desc_Unit(int unit) {
    // The range test runs first, so the array is never indexed with -1 or 237.
    if (unit < 0 || unit >= static_cast<int>(kUnitNames.size())) return "unknown";
    const std::string_view name = kUnitNames[static_cast<std::size_t>(unit)];
    // Only slot 207 is empty, so this branch covers exactly that value.
    return name.empty() ? "unknown" : name;
}

// Returns a view of the constexpr table without copying it.
std::span<const EngineeringUnitCategory> engineeringUnitCategories() { return kCategories; }

}  // namespace sw::rules
