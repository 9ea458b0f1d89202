package cfg
import (
	"fmt"
	"github.com/xuri/excelize/v2"
	"sheetgen.dev/go-excel/qmvExcel"
	"github.com/mitchellh/mapstructure"
	"sheetgen.dev/go-excel/xlsx"
	"io/ioutil"
	"path"
	"strings"
	"unicode"
)

var readFuncMap = map[string]func(readPath, fileName, sheetName string) ([]interface{},error) {
	"hero":ReadHeroXls,
	"item":ReadItemXls,
	"skill":ReadSkillXls,
}

type Hero struct {
    Id int	`col:"id" client:"id"`	 // 英雄编号
    Name string	`col:"name" client:"name"`	 // 名字 （显示用）
    Skills IntSlice	`col:"skills"`	 // 技能列表 逗号分隔
}

func ReadHeroXls(readPath, fileName, sheetName string) ([]interface{},error) {
	xlsx1, err := excelize.OpenFile(readPath + "//" + fileName)
	if err != nil {
		return nil,err
	}
	defer xlsx1.Close()
	rows, err := xlsx1.GetRows(sheetName)
	if err != nil {
		return nil,err
	}

	var arr []interface{}
	err = qmvExcel.NewExcelStructDefault().SetPointerStruct(&Hero{}).RowsAllProcess(rows, func(maps map[string]interface{}) error {
		var ptr Hero
		// map 转 结构体
		if err2 := mapstructure.Decode(maps, &ptr); err2 != nil {
			return err2
		}
		arr = append(arr, ptr)
		return nil
	})

	return arr,err
}
type Skill struct {
    Id int	`col:"id"`	 // 技能编号
    Effects []int32	`col:"effects"`
    Cd float64	`col:"cd" client:"cd"`	 // cooldown in seconds
}

func ReadSkillXls(readPath, fileName, sheetName string) ([]interface{},error) {
	xlsx1, err := excelize.OpenFile(readPath + "//" + fileName)
	if err != nil {
		return nil,err
	}
	defer xlsx1.Close()
	rows, err := xlsx1.GetRows(sheetName)
	if err != nil {
		return nil,err
	}

	var arr []interface{}
	err = qmvExcel.NewExcelStructDefault().SetPointerStruct(&Skill{}).RowsAllProcess(rows, func(maps map[string]interface{}) error {
		var ptr Skill
		// map 转 结构体
		if err2 := mapstructure.Decode(maps, &ptr); err2 != nil {
			return err2
		}
		arr = append(arr, ptr)
		return nil
	})

	return arr,err
}
type Item struct {
    Id int	`col:"id" client:"id"`	 // 物品编号
    Name string	`col:"name"`
}

func ReadItemXls(readPath, fileName, sheetName string) ([]interface{},error) {
	xlsx1, err := excelize.OpenFile(readPath + "//" + fileName)
	if err != nil {
		return nil,err
	}
	defer xlsx1.Close()
	rows, err := xlsx1.GetRows(sheetName)
	if err != nil {
		return nil,err
	}

	var arr []interface{}
	err = qmvExcel.NewExcelStructDefault().SetPointerStruct(&Item{}).RowsAllProcess(rows, func(maps map[string]interface{}) error {
		var ptr Item
		// map 转 结构体
		if err2 := mapstructure.Decode(maps, &ptr); err2 != nil {
			return err2
		}
		arr = append(arr, ptr)
		return nil
	})

	return arr,err
}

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
