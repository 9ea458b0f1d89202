
var (
	cfgMap map[string][]interface{} = make(map[string][]interface{})
)

func Cfg_GetConfig(fileName string) []interface{} {
	if v, ok := cfgMap[fileName]; !ok {
		return nil
	} else {
		return v
	}
}

func Start(readPath string) error {
	files, err := ioutil.ReadDir(readPath)
	if err != nil {
		return fmt.Errorf("ReadExcel|ReadDir is err:%v", err)
	}

	for _, file := range files {
		if path.Ext(file.Name()) != ".xlsx" || strings.HasPrefix(file.Name(), "~$") || hasChineseOrDefault(file.Name()) {
			continue
		}
		wb, err := xlsx.OpenFile(readPath + "//" + file.Name())
		if err != nil {
			return fmt.Errorf("ReadExcel|xlsx.OpenFile is err :%v", err)
		}
		// 遍历工作表
		for _, sheet := range wb.Sheets {
			if hasChineseOrDefault(sheet.Name) {
				continue
			}

			// 判断表格中内容的行数是否小于需要读取的行数
			if sheet.MaxRow < 4 {
				return fmt.Errorf("ReadExcel|sheet.MaxRow:%v < lineNumber:%v", sheet.MaxRow, 4)
			}

			if v,ok := readFuncMap[sheet.Name]; !ok {
				continue
			} else {
				fmt.Println("readPath:",readPath, "file.Name():",file.Name(), "sheet.Name:",sheet.Name )
				data,err := v(readPath, file.Name(), sheet.Name)
				if err != nil {
					return fmt.Errorf("ReadExcel|fileName:\"%v\" sheet:\"%v\" is err:%v", file.Name(), sheet.Name, err)
				}
				if data != nil {
					cfgMap[sheet.Name] = data
				}
			}

		}
	}
	return nil
}

// 判断是否存在汉字或者是否为默认的工作表
func hasChineseOrDefault(r string) bool {
	if strings.Index(r, "Sheet") != -1 {
		return true
	}
	for _, v := range []rune(r) {
		if unicode.Is(unicode.Han, v) {
			return true
		}
	}
	return false
}
