#pragma once
// Names of the string-table indexes the code uses. Each name's index has an
// English default in default_texts.cpp (a test checks it). Kept up to date by
// scripts/name-text-ids.py, which also puts the names in place of bare
// indexes; a name may also be added here by hand.

namespace sw {

enum TextId : int {
    MainBegin = 0,                                // Begin
    MainNoneConfigurationOpened = 9,              // None Configuration Opened
    MainUseStep1ToOpenOr = 10,                    // Use Step1 to open or create new configuration
    MainOpenedConfigurationOfTheConverter = 11,   // Opened Configuration of the Converter :
    NewProjectNameOfTheNewConfiguration = 102,    // Name of the new Configuration
    NewProjectInsertHereTheNameOf = 108,          // Insert here the name of new configuration
    OpenConfListOfAvaliableConfigurations = 202,  // List of Avaliable Configurations
    OpenConfSelectFromThisListThe = 205,          // Select from this list the configuration to open
    OptionsSoftwareOptions = 300,                 // Software Options
    OptionsSoftwareOptions301 = 301,              // Software Options
    OptionsLanguage = 302,                        // Language
    OptionsConnectionOptions = 303,               // Connection Options
    OptionsSelectedLanguage = 304,                // Selected Language :
    OptionsPage = 305,                            // Page
    OptionsText306 = 306,                         // /
    OptionsPrevious = 307,                        // Previous
    OptionsNext = 308,                            // Next
    OptionsEnableInternetConnection = 309,        // Enable Internet Connection
    OptionsCheckSoftwareUpdateAtStart = 310,      // Check Software Update at Start of Program
    OptionsCheckAvailableUpdate = 311,            // Check Available Update
    OptionsOk = 312,                              // OK
    OptionsCancel = 313,                          // Cancel
    OptionsNewVersionAvailableClickHere =
        314,                         // New Version Available. Click Here for more Details
    OptionsNoUpdateAvailable = 315,  // No Update Available
    OptionsDoYouWantToChange = 316,  // Do you want to change the Language from
    OptionsTo = 317,                 // to
    OptionsText318 = 318,            // ?
    OptionsSoftwareSettings = 319,   // Software Settings
    OptionsJumpIntoNextFieldIn =
        320,  // Jump into next field in the tables by pressing the Enter Key
    OptionsEnableAutoSizeOfTable = 321,    // Enable Auto Size of Table Columns by Double Click
    ParGenSetCommunication = 400,          // Set Communication
    ParGenSetCommunicationSetting = 401,   // Set Communication Setting
    ParGenOk = 402,                        // OK
    ParGenCancel = 403,                    // Cancel
    ParGenConfirmAndSaveTheCurrent = 404,  // Confirm and Save the current configuration
    ParGenExitAndDiscardTheCurrent = 405,  // Exit and Discard the current configuration
    ParGenEthernetIpMaster = 406,          // EtherNet/IP Master
    ParGenModbusTcpSlave = 555,            // Modbus TCP Slave
    SlaveEnable = 815,                     // Enable
    SlaveIpAddress = 816,                  // IP Address
    SlaveStartInput = 817,                 // Start Input
    SlaveNumInput = 818,                   // Num Input
    SlaveStartOutput = 819,                // Start Output
    SlaveNumOutput = 820,                  // Num Output
    SlaveTimePoll = 821,                   // Time Poll
    SlaveMnemonic = 822,                   // Mnemonic
    SlaveEnableHint = 823,                 // Enable or Disable the Row
    SlaveIpAddressHint = 824,              // Insert the IP Address of EtherNet/IP Slave
    SlaveStartInputHint = 825,             // Insert the Index of First Input Byte of Slave to Save
    SlaveNumInputHint = 826,               // Insert the Number of Input Bytes to Save
    SlaveStartOutputHint = 827,  // Insert the Index of First Output Byte of Slave to Write
    SlaveNumOutputHint = 828,    // Insert the Number of Output Bytes to Write
    SlaveTimePollHint = 829,     // Insert the Time between the Data Request of Slave. expres...
    SlaveMnemonicHint = 830,     // Description of Slave EtherNet/IP
    SlaveInstanceTO = 841,       // Instance T > O
    SlaveInstanceOT = 842,       // Instance O > T
    SlaveInstanceTOHint = 843,   // Insert the Instance Target To Oginator (T > O). Default V...
    SlaveInstanceOTHint = 844,   // Insert the Instance Oginator To Target (O > T). Default V...
    SlaveConnPointTO = 847,      // Conn. Point T > O
    SlaveConnPointOT = 848,      // Conn. Point O > T
    SlaveConnPointTOHint = 849,  // Insert the Connection Point Target To Oginator (T > O). D...
    SlaveConnPointOTHint = 850,  // Insert the Connection Point Oginator To Target (O > T). D...
    SlaveDimHeaderTO = 853,      // Dim Header T > O
    SlaveDimHeaderOT = 854,      // Dim Header O > T
    SlaveDimHeaderTOHint = 855,  // Insert the Dimension Header Target To Oginator (T > O). D...
    SlaveDimHeaderOTHint = 856,  // Insert the Dimension Header Oginator To Target (O > T). D...
    SlaveImportEds = 859,        // Import EDS
    SlaveImportASlaveEthernetIp = 860,  // Import a slave EtherNet/IP from EDS File
    SlaveEnable861 = 861,               // Enable
    SlaveElectronicKey = 862,           // Electronic Key
    SlaveEnable861Hint = 863,           // Enable Elctronic Key
    SlaveElectronicKeyHint = 864,       // Insert Elctronic Key bytes. 8 bytes
    SlaveEnable865 = 865,               // Enable
    SlaveDataSegment = 866,             // Data Segment
    SlaveEnable865Hint = 867,           // Enable Data Segment
    SlaveDataSegmentHint = 868,         // Insert Data Segment bytes. Max 510 bytes
    SlaveResetData = 875,               // Reset Data
    SlaveResetDataHint = 876,  // Enable or Disable the Reset Data if EtherNet/IP Slave fails
    ProfinetFileNameSelectTheProfinetXmlFile = 904,  // Select the PROFINET XML File Name
    ProfinetFileNameFixedPart = 905,                 // Fixed Part
    ProfinetFileNameUserPart = 906,                  // User Part
    ProfinetFileNameFixedPart907 = 907,              // Fixed Part
    ProfinetFileNameInsertHereTheUserPart = 908,     // Insert here the User part of GSDML file
    GeneratorCommonFileAlreadyExistsDoYou =
        911,  // File already exists! Do you want to overwrite the file?
    UpdateUpdateDeviceByEthernetUdp = 1002,     // Update Device by Ethernet (UDP)
    UpdateUpdateDeviceUsingTheEthernet = 1003,  // Update Device Using the Ethernet Port
    UpdateInsertTheIpAddressOf = 1006,          // Insert the IP Address of Device
    UpdateSelectUpdateOptions = 1014,           // Select Update Options
    UpdateFirmwareConfiguration = 1015,         // Firmware + Configuration
    UpdateFirmware = 1016,                      // Firmware
    UpdateConfiguration = 1017,                 // Configuration
    UpdateReadBack = 1018,                      // Read Back
    UpdateCancel = 1019,                        // Cancel
    UpdateExecuteUpdateFirmware = 1020,         // Execute Update Firmware
    UpdateSelectTheOperationToDo = 1032,        // Select the operation to do in update
    UpdateEnableOrDisableThePossibility =
        1033,  // Enable or disable the possibility to read back the Firmwa...
    UpdateExitWithoutToDoThe = 1034,      // Exit without to do the Update
    UpdateStartTheUpdateOfDevice = 1035,  // Start the update of Device
    GeneratorCommonFileAlreadyExistsDoYou1103 =
        1103,  // File already exists! Do you want to overwrite the file?
    ProfibusGsdErrorPleaseSetTheSet =
        1104,                        // Error! Please set the Set Communication Parameter before ...
    TableKeyCellEmptyBefore = 1105,  // !!
    TableKeyCellEmptyAfter = 1106,   //  is empty, but the row holds other values: ...
    DiscardChangesQuestion = 1107,   // Discard the changes made in this window?
    SlaveNoFreeRow = 1130,           // No free row for the import: a row is free when its IP Add...
    SnmpSetSnmpTrapAccess = 1200,    // Set SNMP Trap Access
    SnmpOk = 1202,                   // OK
    SnmpSnmpRead = 1208,             // SNMP Read
    SnmpSnmpWrite = 1209,            // SNMP Write
    SnmpConfirmAndSaveTheSnmp = 1210,  // Confirm and save the SNMP Trap List
    SnmpN = 1216,                      // N
    SnmpEnable = 1217,                 // Enable
    SnmpCommunityName = 1218,          // Community Name
    SnmpType = 1219,                   // Type
    SnmpOnChange = 1220,               // On Change
    SnmpOnCmd = 1221,                  // On CMD
    SnmpOnTimer = 1222,                // On Timer
    SnmpTimeMs = 1223,                 // Time (ms)
    SnmpPosition = 1224,               // Position
    SnmpStartBit = 1225,               // Start Bit
    SnmpNumBitsBytes = 1226,           // Num Bits/Bytes
    SnmpDescription = 1227,            // Description
    SnmpIpAddress = 1228,              // IP Address
    SnmpMnemonic = 1229,               // Mnemonic
    SnmpN1230 = 1230,                  // N
    SnmpEnable1231 = 1231,             // Enable
    SnmpCommunityName1232 = 1232,      // Community Name
    SnmpType1233 = 1233,               // Type
    SnmpPosition1234 = 1234,           // Position
    SnmpStartBit1235 = 1235,           // Start Bit
    SnmpNumBitsBytes1236 = 1236,       // Num Bits/Bytes
    SnmpDescription1237 = 1237,        // Description
    SnmpMnemonic1238 = 1238,           // Mnemonic
    SnmpEnableHint = 1239,             // Enable/Disable the Row with the SNMP Trap Request
    SnmpCommunityNameHint = 1240,  // Insert the Community Name for the SNMP Trap (Max 15 chara...
    SnmpTypeHint = 1241,           // Insert the Type of SNMP Trap (Int or String)
    SnmpOnChangeHint = 1242,       // Enable/Disable the possibility to Send the SNMP Trap when...
    SnmpOnCmdHint = 1243,          // Enable/Disable the possibility to Send the SNMP Trap when...
    SnmpOnTimerHint = 1244,        // Enable/Disable the possibility to Send the SNMP Trap cycl...
    SnmpTimeMsHint = 1245,         // Insert the Time in Milliseconds between two SNMP Trap
    SnmpPositionHint = 1246,       // Insert the Index of Internal Data Array
    SnmpStartBitHint = 1247,       // Insert the Start Bit of Array where to Read the data
    SnmpNumBitsBytesHint = 1248,   // Insert the Number of Bits of SNMP Trap
    SnmpDescriptionHint = 1249,    // Insert the Description for the SNMP Trap (Max 15 characters)
    SnmpIpAddressHint = 1250,      // Insert the IP Address destination of SNMP Trap
    SnmpMnemonicHint = 1251,       // Insert a Description of SNMP Trap
    SnmpEnable1231Hint = 1252,     // Enable/Disable the Row with the SNMP Trap Request
    SnmpCommunityName1232Hint =
        1253,                     // Insert the Community Name for the SNMP Trap (Max 15 chara...
    SnmpType1233Hint = 1254,      // Insert the Type of SNMP Trap (Int or String)
    SnmpPosition1234Hint = 1255,  // Insert the Index of Internal Data Array
    SnmpStartBit1235Hint = 1256,  // Insert the Start Bit of Array where to Write the data
    SnmpNumBitsBytes1236Hint = 1257,  // Insert the Number of Bits of SNMP Trap
    SnmpDescription1237Hint = 1258,  // Insert the Description for the SNMP Trap (Max 15 characters)
    SnmpMnemonic1238Hint = 1259,     // Insert a Description of SNMP Trap
    SnmpAreYouSureToDelete = 1275,   // Are you sure to delete the Row number
    SnmpConversion = 1281,           // Conversion
    SnmpConversion1282 = 1282,       // Conversion
    SnmpConversionHint = 1283,       // Select the Data Conversion from Float to Int
    SnmpConversion1282Hint = 1284,   // Select the Data Conversion from Int to Float
    CanTransmitCanFramesSetAccess = 1300,  // Transmit CAN Frames Set Access
    CanOk1302 = 1302,                      // OK
    CanEnable1309 = 1309,                  // Enable
    CanCobid1310 = 1310,                   // CobID
    CanType1311 = 1311,                    // Type
    CanDimension1312 = 1312,               // Dimension
    CanOnchange = 1313,                    // OnChange
    CanOntimer = 1314,                     // OnTimer
    CanTime = 1315,                        // Time
    CanMnemonic1324 = 1324,                // Mnemonic
    CanConfirmAndSaveTheTransmit = 1325,   // Confirm and save the Transmit CAN Frames List
    CanEnable1309Hint = 1331,              // Enable or Disable the Rule for CAN Transmit
    CanCobid1310Hint = 1332,               // Insert the CobID of the CAN Frame in Transmit
    CanType1311Hint = 1333,       // Select the Type of CAN for each CAN Frame (2.0A 11 bits o...
    CanDimension1312Hint = 1334,  // Insert the Dimension in Byte of CAN Frame (from 1 to 8)
    CanOnchangeHint = 1335,       // Enable or Disable the possibility to send the CAN Frame i...
    CanOntimerHint = 1336,        // Enable or Disable the possibility to send the CAN Frame o...
    CanTimeHint = 1337,           // Insert the Time in milliseconds between the sending of CA...
    CanMnemonic1324Hint = 1346,   // Insert a description of the CAN Frame
    CanAreYouSureToDelete1361 = 1361,  // Are you sure to delete the Row number
    CanOncmd = 1362,                   // OnCMD
    CanOncmdHint = 1363,  // Enable or Disable the possibility to send the CAN Frame b...
    CanReceiveCanFramesSetAccess = 1400,  // Receive CAN Frames Set Access
    CanOk = 1402,                         // OK
    CanEnable = 1409,                     // Enable
    CanCobid = 1410,                      // CobID
    CanType = 1411,                       // Type
    CanDimension = 1412,                  // Dimension
    CanTimeout = 1413,                    // TimeOut
    CanMnemonic = 1422,                   // Mnemonic
    CanConfirmAndSaveTheReceive = 1423,   // Confirm and save the Receive CAN Frames List
    CanEnableHint = 1429,                 // Enable or Disable the Rule for CAN Receive
    CanCobidHint = 1430,                  // Insert the CobID of the CAN Frame in receive
    CanTypeHint = 1431,            // Select the Type of CAN for each CAN Frame (2.0A 11 bits o...
    CanDimensionHint = 1432,       // Insert the Dimension in Byte of CAN Frame (from 1 to 8)
    CanTimeoutHint = 1434,         // Insert the TimeOut in milliseconds of data for each CAN f...
    CanMnemonicHint = 1443,        // Insert a description of the CAN Frame
    CanAreYouSureToDelete = 1458,  // Are you sure to delete the Row number
    BacnetBacnetSetAccess = 1500,  // BACnet Set Access
    BacnetOk = 1502,               // OK
    BacnetBacnetInRead = 1508,     // BACnet in Read
    BacnetBacnetInWrite = 1509,    // BACnet in Write
    BacnetConfirmAndSaveTheSnmp = 1510,  // Confirm and save the SNMP Trap List
    BacnetN = 1516,                      // N
    BacnetN1524 = 1524,                  // N
    BacnetAreYouSureToDelete = 1560,     // Are you sure to delete the Row number
    KnxKnxSetAccess = 1700,              // KNX Set Access
    KnxKnxSetAccess1701 = 1701,          // KNX Set Access
    KnxOk = 1702,                        // OK
    KnxConfirmAndSaveTheKnx = 1708,      // Confirm and save the KNX Set Access List
    KnxN = 1714,                         // N
    KnxEnable = 1715,                    // Enable
    KnxSourceAdd = 1716,                 // Source Add
    KnxDestGroup = 1717,                 // Dest/Group
    KnxApci = 1718,                      // APCI
    KnxPriority = 1719,                  // Priority
    KnxFormat = 1720,                    // Format
    KnxExtended = 1721,                  // Extended
    KnxRetest = 1722,                    // ReTest
    KnxOncmd = 1723,                     // OnCMD
    KnxOnchange = 1724,                  // OnChange
    KnxOntimer = 1725,                   // OnTimer
    KnxPollTime = 1726,                  // Poll Time
    KnxPosition = 1727,                  // Position
    KnxBitMode = 1728,                   // Bit Mode
    KnxLength = 1729,                    // Length
    KnxMnemonic = 1730,                  // Mnemonic
    KnxEnableHint = 1731,                // Enable/Disabel the KNX Rule
    KnxSourceAddHint = 1732,             // Insert the Phisical Address of KNX Device
    KnxDestGroupHint = 1733,             // Insert the Address of Variable
    KnxApciHint = 1734,                  // Select the Type of KNX Variable
    KnxPriorityHint = 1735,              // Select the Priority of KNX Message
    KnxFormatHint = 1736,                // Select the Format of KNX Variable
    KnxExtendedHint = 1737,              // Enable/Disable the Extended of KNX Variable
    KnxRetestHint = 1738,                // Enable/Disable the ReTest of KNX Variable
    KnxOncmdHint = 1740,           // Enable/Disable the Possibility to Send the KNX Message on...
    KnxOnchangeHint = 1741,        // Enable/Disable the Possibility to Send the KNX Message on...
    KnxOntimerHint = 1742,         // Enable/Disable the Possibility to Send the KNX Message on...
    KnxPollTimeHint = 1743,        // Insert the Time Expressed in Milliseconds Between Two KNX...
    KnxPositionHint = 1744,        // Insert the Index of Internal Data Array
    KnxBitModeHint = 1745,         // Insert the Start Bit of Data of KNX Message
    KnxLengthHint = 1746,          // Insert the Length in Bytes of Data of KNX Message
    KnxMnemonicHint = 1747,        // Insert a description of the KNX Message
    KnxAreYouSureToDelete = 1760,  // Are you sure to delete the Row number
    MqttSetMqttTopics = 1800,      // Set MQTT Topics
    MqttSetMqttTopics1801 = 1801,  // Set MQTT Topics
    MqttOk = 1802,                 // OK
    MqttConfirmAndSaveTheMqtt = 1808,  // Confirm and save the MQTT Set Topics List
    MqttN = 1814,                      // N
    MqttTopic = 1815,                  // Topic
    MqttRetained = 1816,               // Retained
    MqttQos = 1817,                    // QoS
    MqttMnemonic = 1818,               // Mnemonic
    MqttTopicHint = 1819,              // Insert the MQTT Topic
    MqttRetainedHint = 1820,           // Enable/Disabel the Retained value
    MqttQosHint = 1821,                // Select the QoS value
    MqttMnemonicHint = 1822,           // Description of MQTT Topic
    MqttAreYouSureToDelete = 1823,     // Are you sure to delete the Row number
    MqttN1824 = 1824,                  // N
    MqttTopic1825 = 1825,              // Topic
    MqttRetained1826 = 1826,           // Retained
    MqttQos1827 = 1827,                // QoS
    MqttMnemonic1828 = 1828,           // Mnemonic
    MqttTopic1825Hint = 1829,          // Insert the MQTT Topic
    MqttRetained1826Hint = 1830,       // Enable/Disabel the Retained value
    MqttQos1827Hint = 1831,            // Select the QoS value
    MqttMnemonic1828Hint = 1832,       // Description of MQTT Topic
    MqttMqttPublish = 1833,            // MQTT Publish
    MqttMqttSubscribe = 1834,          // MQTT Subscribe
    MqttTemplate = 1835,               // Template
    MqttTemplateHint = 1836,           // Insert the Template
    MqttDataType = 1837,               // Data Type
    MqttDimension = 1838,              // Dimension
    MqttPosition = 1839,               // Position
    MqttDataTypeHint = 1840,           // Select the Type Data of Value (Int or Float or String)
    MqttDimensionHint = 1841,          // Insert the Dimension of Value
    MqttPositionHint = 1842,           // Insert the Index of Internal Data Array
    MqttDataType1843 = 1843,           // Data Type
    MqttDimension1844 = 1844,          // Dimension
    MqttPosition1845 = 1845,           // Position
    MqttTemplate1846 = 1846,           // Template
    MqttDataType1843Hint = 1847,       // Select the Type Data of Value (Int or Float or String)
    MqttDimension1844Hint = 1848,      // Insert the Dimension of Value
    MqttPosition1845Hint = 1849,       // Insert the Index of Internal Data Array
    MqttTemplate1846Hint = 1850,       // Insert the Template
    MqttIpAddress = 1862,              // IP Address
    MqttInputTemplate = 1863,          // Input Template
    MqttIpAddressHint = 1864,          // Insert the IP Address of Device that Send the Message
    MqttInputTemplateHint = 1865,      // Insert the Input Template of Ethernet Message
    MqttIpAddress1866 = 1866,          // IP Address
    MqttPort = 1867,                   // Port
    MqttType = 1868,                   // Type
    MqttInputTemplate1869 = 1869,      // Input Template
    MqttIpAddress1866Hint = 1870,  // Insert the IP Address of Device Where to Send the Etherne...
    MqttPortHint = 1871,           // Insert the Port of Device Where to Send the Ethernet Message
    MqttTypeHint = 1872,           // Select the Type of Ethernet Message (TCP or UDP)
    MqttInputTemplate1869Hint = 1873,  // Insert the Input Template of MQTT Message
    MqttOnchange = 1881,               // OnChange
    MqttOnchangeHint = 1882,     // Enable/Disabel the Possibility to Publish the Data at the...
    CanopenSetPdoAccess = 2000,  // Set PDO Access
    CanopenOk = 2002,            // OK
    CanopenConfirmAndSaveTheCanopen = 2008,   // Confirm and save the CANopen PDOs List
    CanopenAreYouSureToDelete = 2091,         // Are you sure to delete the Row number
    CanopenSetSdoClientAccess = 2100,         // Set SDO Client Access
    CanopenOk2102 = 2102,                     // OK
    CanopenAreYouSureToDelete2179 = 2179,     // Are you sure to delete the Row number
    CanopenSetSdoServerAccess = 2200,         // Set SDO Server Access
    CanopenOk2202 = 2202,                     // OK
    CanopenAreYouSureToDelete2265 = 2265,     // Are you sure to delete the Row number
    EdsConnectionRemarksOnTheEdsFile = 2328,  // Remarks on the EDS file:
    SlaveRemarksOnTheConfigurationD = 2329,   // Remarks on the configuration: %d (see the...
    SlaveCancel = 803,                        // Cancel
    SlaveFindDevices = 885,                   // Find devices
    SlaveFindDevicesHint = 886,               // Find the EtherNet/IP adapters on the network
    SlaveTestConnection = 887,                // Test connection
    SlaveTestConnectionHint = 888,  // Open the connection of the selected rows from this PC ...
    NetHosts = 889,          // Hosts or range (192.168.1.0/24, 192.168.1.10-192.168.1.20); ...
    NetEdsFolder = 890,      // EDS folder
    NetStart = 891,          // Start
    NetClose = 892,          // Close
    NetAddToTable = 893,     // Add to table
    NetGoToCell = 894,       // Go to cell
    NetDeviceHeaders = 895,  // IP Address|Vendor|Device Type|Product Code|Revision|Name|Row|...
    NetResultHeaders = 896,  // Row|IP Address|Result|Cause|Remedy|Cell
    NetFindTitle = 898,      // Find EtherNet/IP Devices
    NetTestTitle = 899,      // Connection Test
};

// Every name above.
inline constexpr TextId kNamedTextIds[] = {
    MainBegin,
    MainNoneConfigurationOpened,
    MainUseStep1ToOpenOr,
    MainOpenedConfigurationOfTheConverter,
    NewProjectNameOfTheNewConfiguration,
    NewProjectInsertHereTheNameOf,
    OpenConfListOfAvaliableConfigurations,
    OpenConfSelectFromThisListThe,
    OptionsSoftwareOptions,
    OptionsSoftwareOptions301,
    OptionsLanguage,
    OptionsConnectionOptions,
    OptionsSelectedLanguage,
    OptionsPage,
    OptionsText306,
    OptionsPrevious,
    OptionsNext,
    OptionsEnableInternetConnection,
    OptionsCheckSoftwareUpdateAtStart,
    OptionsCheckAvailableUpdate,
    OptionsOk,
    OptionsCancel,
    OptionsNewVersionAvailableClickHere,
    OptionsNoUpdateAvailable,
    OptionsDoYouWantToChange,
    OptionsTo,
    OptionsText318,
    OptionsSoftwareSettings,
    OptionsJumpIntoNextFieldIn,
    OptionsEnableAutoSizeOfTable,
    ParGenSetCommunication,
    ParGenSetCommunicationSetting,
    ParGenOk,
    ParGenCancel,
    ParGenConfirmAndSaveTheCurrent,
    ParGenExitAndDiscardTheCurrent,
    ParGenEthernetIpMaster,
    ParGenModbusTcpSlave,
    SlaveEnable,
    SlaveIpAddress,
    SlaveStartInput,
    SlaveNumInput,
    SlaveStartOutput,
    SlaveNumOutput,
    SlaveTimePoll,
    SlaveMnemonic,
    SlaveEnableHint,
    SlaveIpAddressHint,
    SlaveStartInputHint,
    SlaveNumInputHint,
    SlaveStartOutputHint,
    SlaveNumOutputHint,
    SlaveTimePollHint,
    SlaveMnemonicHint,
    SlaveInstanceTO,
    SlaveInstanceOT,
    SlaveInstanceTOHint,
    SlaveInstanceOTHint,
    SlaveConnPointTO,
    SlaveConnPointOT,
    SlaveConnPointTOHint,
    SlaveConnPointOTHint,
    SlaveDimHeaderTO,
    SlaveDimHeaderOT,
    SlaveDimHeaderTOHint,
    SlaveDimHeaderOTHint,
    SlaveImportEds,
    SlaveImportASlaveEthernetIp,
    SlaveEnable861,
    SlaveElectronicKey,
    SlaveEnable861Hint,
    SlaveElectronicKeyHint,
    SlaveEnable865,
    SlaveDataSegment,
    SlaveEnable865Hint,
    SlaveDataSegmentHint,
    SlaveResetData,
    SlaveResetDataHint,
    ProfinetFileNameSelectTheProfinetXmlFile,
    ProfinetFileNameFixedPart,
    ProfinetFileNameUserPart,
    ProfinetFileNameFixedPart907,
    ProfinetFileNameInsertHereTheUserPart,
    GeneratorCommonFileAlreadyExistsDoYou,
    UpdateUpdateDeviceByEthernetUdp,
    UpdateUpdateDeviceUsingTheEthernet,
    UpdateInsertTheIpAddressOf,
    UpdateSelectUpdateOptions,
    UpdateFirmwareConfiguration,
    UpdateFirmware,
    UpdateConfiguration,
    UpdateReadBack,
    UpdateCancel,
    UpdateExecuteUpdateFirmware,
    UpdateSelectTheOperationToDo,
    UpdateEnableOrDisableThePossibility,
    UpdateExitWithoutToDoThe,
    UpdateStartTheUpdateOfDevice,
    GeneratorCommonFileAlreadyExistsDoYou1103,
    ProfibusGsdErrorPleaseSetTheSet,
    TableKeyCellEmptyBefore,
    TableKeyCellEmptyAfter,
    DiscardChangesQuestion,
    SlaveNoFreeRow,
    SnmpSetSnmpTrapAccess,
    SnmpOk,
    SnmpSnmpRead,
    SnmpSnmpWrite,
    SnmpConfirmAndSaveTheSnmp,
    SnmpN,
    SnmpEnable,
    SnmpCommunityName,
    SnmpType,
    SnmpOnChange,
    SnmpOnCmd,
    SnmpOnTimer,
    SnmpTimeMs,
    SnmpPosition,
    SnmpStartBit,
    SnmpNumBitsBytes,
    SnmpDescription,
    SnmpIpAddress,
    SnmpMnemonic,
    SnmpN1230,
    SnmpEnable1231,
    SnmpCommunityName1232,
    SnmpType1233,
    SnmpPosition1234,
    SnmpStartBit1235,
    SnmpNumBitsBytes1236,
    SnmpDescription1237,
    SnmpMnemonic1238,
    SnmpEnableHint,
    SnmpCommunityNameHint,
    SnmpTypeHint,
    SnmpOnChangeHint,
    SnmpOnCmdHint,
    SnmpOnTimerHint,
    SnmpTimeMsHint,
    SnmpPositionHint,
    SnmpStartBitHint,
    SnmpNumBitsBytesHint,
    SnmpDescriptionHint,
    SnmpIpAddressHint,
    SnmpMnemonicHint,
    SnmpEnable1231Hint,
    SnmpCommunityName1232Hint,
    SnmpType1233Hint,
    SnmpPosition1234Hint,
    SnmpStartBit1235Hint,
    SnmpNumBitsBytes1236Hint,
    SnmpDescription1237Hint,
    SnmpMnemonic1238Hint,
    SnmpAreYouSureToDelete,
    SnmpConversion,
    SnmpConversion1282,
    SnmpConversionHint,
    SnmpConversion1282Hint,
    CanTransmitCanFramesSetAccess,
    CanOk1302,
    CanEnable1309,
    CanCobid1310,
    CanType1311,
    CanDimension1312,
    CanOnchange,
    CanOntimer,
    CanTime,
    CanMnemonic1324,
    CanConfirmAndSaveTheTransmit,
    CanEnable1309Hint,
    CanCobid1310Hint,
    CanType1311Hint,
    CanDimension1312Hint,
    CanOnchangeHint,
    CanOntimerHint,
    CanTimeHint,
    CanMnemonic1324Hint,
    CanAreYouSureToDelete1361,
    CanOncmd,
    CanOncmdHint,
    CanReceiveCanFramesSetAccess,
    CanOk,
    CanEnable,
    CanCobid,
    CanType,
    CanDimension,
    CanTimeout,
    CanMnemonic,
    CanConfirmAndSaveTheReceive,
    CanEnableHint,
    CanCobidHint,
    CanTypeHint,
    CanDimensionHint,
    CanTimeoutHint,
    CanMnemonicHint,
    CanAreYouSureToDelete,
    BacnetBacnetSetAccess,
    BacnetOk,
    BacnetBacnetInRead,
    BacnetBacnetInWrite,
    BacnetConfirmAndSaveTheSnmp,
    BacnetN,
    BacnetN1524,
    BacnetAreYouSureToDelete,
    KnxKnxSetAccess,
    KnxKnxSetAccess1701,
    KnxOk,
    KnxConfirmAndSaveTheKnx,
    KnxN,
    KnxEnable,
    KnxSourceAdd,
    KnxDestGroup,
    KnxApci,
    KnxPriority,
    KnxFormat,
    KnxExtended,
    KnxRetest,
    KnxOncmd,
    KnxOnchange,
    KnxOntimer,
    KnxPollTime,
    KnxPosition,
    KnxBitMode,
    KnxLength,
    KnxMnemonic,
    KnxEnableHint,
    KnxSourceAddHint,
    KnxDestGroupHint,
    KnxApciHint,
    KnxPriorityHint,
    KnxFormatHint,
    KnxExtendedHint,
    KnxRetestHint,
    KnxOncmdHint,
    KnxOnchangeHint,
    KnxOntimerHint,
    KnxPollTimeHint,
    KnxPositionHint,
    KnxBitModeHint,
    KnxLengthHint,
    KnxMnemonicHint,
    KnxAreYouSureToDelete,
    MqttSetMqttTopics,
    MqttSetMqttTopics1801,
    MqttOk,
    MqttConfirmAndSaveTheMqtt,
    MqttN,
    MqttTopic,
    MqttRetained,
    MqttQos,
    MqttMnemonic,
    MqttTopicHint,
    MqttRetainedHint,
    MqttQosHint,
    MqttMnemonicHint,
    MqttAreYouSureToDelete,
    MqttN1824,
    MqttTopic1825,
    MqttRetained1826,
    MqttQos1827,
    MqttMnemonic1828,
    MqttTopic1825Hint,
    MqttRetained1826Hint,
    MqttQos1827Hint,
    MqttMnemonic1828Hint,
    MqttMqttPublish,
    MqttMqttSubscribe,
    MqttTemplate,
    MqttTemplateHint,
    MqttDataType,
    MqttDimension,
    MqttPosition,
    MqttDataTypeHint,
    MqttDimensionHint,
    MqttPositionHint,
    MqttDataType1843,
    MqttDimension1844,
    MqttPosition1845,
    MqttTemplate1846,
    MqttDataType1843Hint,
    MqttDimension1844Hint,
    MqttPosition1845Hint,
    MqttTemplate1846Hint,
    MqttIpAddress,
    MqttInputTemplate,
    MqttIpAddressHint,
    MqttInputTemplateHint,
    MqttIpAddress1866,
    MqttPort,
    MqttType,
    MqttInputTemplate1869,
    MqttIpAddress1866Hint,
    MqttPortHint,
    MqttTypeHint,
    MqttInputTemplate1869Hint,
    MqttOnchange,
    MqttOnchangeHint,
    CanopenSetPdoAccess,
    CanopenOk,
    CanopenConfirmAndSaveTheCanopen,
    CanopenAreYouSureToDelete,
    CanopenSetSdoClientAccess,
    CanopenOk2102,
    CanopenAreYouSureToDelete2179,
    CanopenSetSdoServerAccess,
    CanopenOk2202,
    CanopenAreYouSureToDelete2265,
    EdsConnectionRemarksOnTheEdsFile,
    SlaveRemarksOnTheConfigurationD,
    SlaveCancel,
    SlaveFindDevices,
    SlaveFindDevicesHint,
    SlaveTestConnection,
    SlaveTestConnectionHint,
    NetHosts,
    NetEdsFolder,
    NetStart,
    NetClose,
    NetAddToTable,
    NetGoToCell,
    NetDeviceHeaders,
    NetResultHeaders,
    NetFindTitle,
    NetTestTitle,
};

}  // namespace sw
